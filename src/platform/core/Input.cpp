/*
 * Turns the back end's snapshot into the frame's input state.
 */
#include "platform/core/Input.h"

#include "platform/core/ScreenSpace.h"

namespace glint {

void Input::BeginFrame(bool held, Vec2 topLeftPosition, bool backPressed, Vec2i screenSize,
                       Vec2 wheel) {
  // Saved before held_ is overwritten; PointerPressed and PointerReleased compare the two.
  wasHeld_ = held_;
  held_ = held;
  back_ = backPressed;
  submit_ = false;
  if (!held) pressTaken_ = false;
  pauseToggle_ = pauseRequest_ = false;
  nav_ = {};
  screen_ = screenSize;
  wheel_ = wheel;
  position_ = OutputToScreen(topLeftPosition, screenSize);
}

}  // namespace glint
