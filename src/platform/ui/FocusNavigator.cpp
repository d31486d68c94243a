/*
 * Picks the next focus by arithmetic alone, keeping no state between calls. The spatial search
 * splits the offset between two centres into a part along the pressed direction and a part across
 * it, then keeps the cheapest candidate. The grid step works on item indices instead and never
 * looks at rectangles. Both answer nothing when there is no move.
 */
#include "platform/ui/FocusNavigator.h"

#include <cmath>

namespace glint {

namespace {
Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
}  // namespace

Vec2 FocusNavigator::Step(NavDirection direction) {
  switch (direction) {
    case NavDirection::Up:
      return {0, 1};
    case NavDirection::Down:
      return {0, -1};
    case NavDirection::Left:
      return {-1, 0};
    case NavDirection::Right:
      return {1, 0};
  }
  return {0, 0};
}

std::optional<std::size_t> FocusNavigator::Nearest(const Rect& from, NavDirection direction,
                                                   std::span<const Rect> candidates) {
  const Vec2 step = Step(direction);
  const Vec2 origin = Centre(from);
  std::optional<std::size_t> best;
  float bestCost = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Vec2 to = Centre(candidates[i]) - origin;
    const float ahead = to.x * step.x + to.y * step.y;
    // This also drops the focused control itself when it is among the candidates, since its offset
    // is zero.
    if (ahead < kAheadMin) continue;
    const float side = std::fabs(to.x * step.y - to.y * step.x);
    if (side > kMaxSideShare * ahead) continue;
    // For example, 100 ahead and 10 aside costs 120, so it beats a control 130 straight ahead.
    const float cost = ahead + kSideWeight * side;
    if (!best || cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  return best;
}

std::optional<int> FocusNavigator::GridStep(int item, int columns, int count, NavDirection direction) {
  if (columns < 1 || item < 0 || item >= count) return std::nullopt;
  const int column = item % columns;
  switch (direction) {
    case NavDirection::Left:
      if (column == 0) return std::nullopt;
      return item - 1;
    case NavDirection::Right:
      if (column == columns - 1 || item + 1 >= count) return std::nullopt;
      return item + 1;
    case NavDirection::Up:
      if (item < columns) return std::nullopt;
      return item - columns;
    case NavDirection::Down: {
      const int rowStart = item - column;
      // With 8 items in 3 columns, item 5 goes down to 7, the last one, while items 6 and 7 stay.
      if (rowStart + columns >= count) return std::nullopt;  // already on the last row
      return item + columns < count ? item + columns : count - 1;
    }
  }
  return std::nullopt;
}

}  // namespace glint
