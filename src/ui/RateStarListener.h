#pragma once
// The press listener on one star of the rate pop-up: tells its listeners whenever a pointer
// goes down on the star, and whether that press follows a pointer (a finger that may drag
// along the stars) or came from the menu focus (a key: this star and no drag).
#include <functional>
#include <vector>

#include "platform/ui/PointerHandler.h"

namespace glint {

class RateStarListener : public ComponentT<RateStarListener, PointerHandler> {
 public:
  std::vector<std::function<void(bool followsPointer)>> pointerDownAction;

  void OnPointerDown(const PointerEvent& event) override {
    for (std::size_t i = 0; i < pointerDownAction.size(); ++i)
      if (pointerDownAction[i]) pointerDownAction[i](!event.fromFocus);
  }
};

}  // namespace glint
