#include "platform/core/Input.h"

namespace glint {

void Input::BeginFrame(bool held, Vec2 topLeftPosition, bool backPressed, Vec2i screenSize) {
  wasHeld_ = held_;
  held_ = held;
  back_ = backPressed;
  pauseToggle_ = pauseRequest_ = false;
  nav_ = {};
  screen_ = screenSize;
  position_ = {topLeftPosition.x, static_cast<float>(screenSize.y) - topLeftPosition.y};
}

}  // namespace glint
