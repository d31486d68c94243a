#pragma once
// Components that hear the pointer on their UI element. The UI event system finds the topmost
// element under the pointer that takes input and delivers, to the nearest handler on it or its
// ancestors: down when a press starts there, up to the element that got the down when the press
// ends (wherever it ends), and click when the press ends over the element that got the down.
// A delivered press is consumed: the play field does not see it as a press of the screen.
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace glint {

struct PointerEvent {
  Vec2 position;  ///< screen pixels, bottom-left origin
  Vec2 pressPosition;
};

class PointerHandler : public Component {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  /// Wheel or drag scrolling (the grid); delta in screen pixels.
  virtual void OnScroll(Vec2 /*delta*/) {}
  /// Scrolling goes to the nearest handler that answers true (a scroll view), past buttons.
  virtual bool HandlesScroll() const { return false; }

 protected:
  PointerHandler() = default;
  PointerHandler(const PointerHandler&) = default;
};

}  // namespace glint
