/*
 * Chooses the display that shares the most area with the window, then limits the window's size to
 * that display, and only then its position, because the position's range depends on the final
 * size. If nothing overlaps, the first display is used and the window is centred on it.
 */
#include "platform/backend/WindowPlacement.h"

#include <algorithm>

namespace glint {
namespace {

long long OverlapArea(const ScreenRect& d, const WindowPlacement& w) {
  const long long left = std::max(d.x, w.position.x);
  const long long top = std::max(d.y, w.position.y);
  // Summed as long long because x + w can exceed int for extreme coordinates.
  const long long right = std::min<long long>(static_cast<long long>(d.x) + d.w,
                                              static_cast<long long>(w.position.x) + w.size.x);
  const long long bottom = std::min<long long>(static_cast<long long>(d.y) + d.h,
                                               static_cast<long long>(w.position.y) + w.size.y);
  if (right <= left || bottom <= top) return 0;
  return (right - left) * (bottom - top);
}

}  // namespace

WindowPlacement FitWindowToDisplays(WindowPlacement w, const std::vector<ScreenRect>& displays) {
  if (displays.empty()) return w;
  const ScreenRect* best = nullptr;
  long long bestArea = 0;
  for (const ScreenRect& d : displays) {
    const long long area = OverlapArea(d, w);
    // Strictly greater, so the earlier display wins a tie and zero overlap leaves best null.
    if (area > bestArea) {
      bestArea = area;
      best = &d;
    }
  }
  const bool lost = best == nullptr;
  const ScreenRect& d = lost ? displays.front() : *best;
  // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
  // not allow.
  w.size.x = std::clamp(w.size.x, kMinWindowSide, std::max(kMinWindowSide, d.w));
  w.size.y = std::clamp(w.size.y, kMinWindowSide, std::max(kMinWindowSide, d.h));
  if (lost) {
    w.position = {d.x + (d.w - w.size.x) / 2, d.y + (d.h - w.size.y) / 2};
  } else {
    // An 800 wide window at x 1500 on a 1920 wide display at 0 moves to 1120; one wider than the
    // display sits at its left edge.
    w.position.x = std::clamp(w.position.x, d.x, std::max(d.x, d.x + d.w - w.size.x));
    w.position.y = std::clamp(w.position.y, d.y, std::max(d.y, d.y + d.h - w.size.y));
  }
  return w;
}

}  // namespace glint
