#pragma once
// The page's canvas as the host and the render device share it: its drawing-surface size in
// pixels, kept up to date by the host as the page changes size.
#include "platform/Math.h"

namespace glint {

/// The CSS selector of the canvas the game draws into (the page gives it this id).
inline constexpr const char* kCanvasSelector = "#canvas";

struct WebCanvas {
  Vec2i size{1, 1};  ///< drawing-surface pixels (CSS size times the device pixel ratio)
};

}  // namespace glint
