#pragma once
// Where a menu's focus goes when a direction is pressed: plain geometry over the screen
// rectangles of the controls that can take the focus, and the row-and-column steps of a grid.
// No scene here, so layouts can be checked as tables of rectangles.
//
// The spatial rule: a candidate counts when its centre lies ahead of the focused control's
// centre in the pressed direction, within a wide cone (no further to the side than
// kMaxSideShare times ahead); of those, the nearest wins, where a unit of distance to the side
// costs kSideWeight units straight ahead. On the main menu's arc this walks along the arc; on
// a pop-up's column of buttons it goes up and down the column and sideways nowhere; from the
// shop's first column, left reaches nothing rather than the back arrow far above.
#include <cstddef>
#include <optional>
#include <span>

#include "platform/Math.h"

namespace glint {

enum class NavDirection : unsigned char { Up, Down, Left, Right };

class FocusNavigator {
 public:
  /// How much one unit to the side costs against one unit straight ahead.
  static constexpr float kSideWeight = 2;
  /// A candidate's centre must be at least this far ahead (pixels): one beside the focused
  /// control on the same line is neither above nor below it.
  static constexpr float kAheadMin = 1;
  /// ...and no further to the side than this many times ahead (about 68 degrees off).
  static constexpr float kMaxSideShare = 2.5f;

  /// The unit step of `direction` in screen space (y up).
  static Vec2 Step(NavDirection direction);

  /// Index in `candidates` of the nearest rectangle in `direction` from `from`, or nothing
  /// when none lies that way. Ties go to the earlier candidate. Rectangles in screen pixels
  /// (bottom-left origin, y up), as RectTransform's world corners give them.
  static std::optional<std::size_t> Nearest(const Rect& from, NavDirection direction,
                                            std::span<const Rect> candidates);

  /// The item a step in `direction` reaches in a grid of `count` items laid in rows of
  /// `columns` from the top-left, or nothing at the grid's edge (the caller then leaves the
  /// grid spatially). A step down into a shorter last row lands on its last item.
  static std::optional<int> GridStep(int item, int columns, int count, NavDirection direction);
};

}  // namespace glint
