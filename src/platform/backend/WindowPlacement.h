#pragma once
// Where a remembered window may go on the displays there are now. Plain arithmetic on
// screen rectangles, so the rules can be tested without a display.
#include <vector>

#include "platform/backend/HostDevice.h"

namespace glint {

/// A display's usable area in the desktop's screen coordinates.
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

/// The smallest window side the game opens with, in screen coordinates.
inline constexpr int kMinWindowSide = 64;

/// Fits `remembered` to `displays`: the window goes on the display it overlaps most (none:
/// the first, the primary one, centred there), shrinks to that display's usable area when it
/// is larger (never below kMinWindowSide a side) and moves inside it. A display unplugged
/// since, or a smaller screen, so never leaves the window out of sight. Fullscreen is kept.
/// With no display at all the placement is returned as it is.
WindowPlacement FitWindowToDisplays(WindowPlacement remembered, const std::vector<ScreenRect>& displays);

}  // namespace glint
