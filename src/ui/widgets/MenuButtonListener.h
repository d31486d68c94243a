#pragma once
// The click of a menu button: played when the finger goes down on the element, whether or not
// the press ends on it (the audio manager stays quiet while sound is off).
#include "platform/ui/PointerHandler.h"

namespace glint {

class MenuButtonListener : public ComponentT<MenuButtonListener, PointerHandler> {
 public:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace glint
