#pragma once
// The two ways of naming a screen position, and the one place that converts between them.
// The game, the camera and the UI canvas count from the bottom-left with y up ("screen");
// the host's events and the render device count from the top-left with y down ("output").
// Both are in pixels of the drawing surface.
#include "platform/Math.h"

namespace glint {

constexpr Vec2 OutputToScreen(Vec2 output, Vec2i size) {
  return {output.x, static_cast<float>(size.y) - output.y};
}
constexpr Vec2 ScreenToOutput(Vec2 screen, Vec2i size) {
  return {screen.x, static_cast<float>(size.y) - screen.y};
}

}  // namespace glint
