#include "platform/core/Input.h"

#include "platform/core/ScreenSpace.h"

namespace glint {

void Input::BeginFrame(bool held, Vec2 topLeftPosition, bool backPressed, Vec2i screenSize,
                       Vec2 wheel) {
  wasHeld_ = held_;
  held_ = held;
  back_ = backPressed;
  screen_ = screenSize;
  wheel_ = wheel;
  position_ = OutputToScreen(topLeftPosition, screenSize);
}

}  // namespace glint
