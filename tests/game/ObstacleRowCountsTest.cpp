// How many rows each kind builds for a step: one table for every kind. Each case sets many
// groups up with different seeds and expects to see every count from its lowest to its
// highest and nothing outside; each group must also have built as many rows as it counts and
// made room for them.
#include <algorithm>
#include <set>
#include <string>

#include "ObstacleTestScene.h"

namespace glint::testing {
namespace {

// The rows a group counts, the rows it built and the height it should need for them.
struct Rows {
  int counted = 0;
  int built = 0;
  float expectedHeight = 0;
};

Rows RowsOf(ObstacleProperties* group) {
  if (auto* g = dynamic_cast<MultipleMovingLineObstacleProperties*>(group)) {
    return {g->noRows, static_cast<int>(g->movementSpeeds.size()),
            2 * g->vPad + (g->vPad + 2.2f) * static_cast<float>(g->noRows - 1)};
  }
  if (auto* g = dynamic_cast<MultipleMovingSawsProperties*>(group)) {
    return {g->noRows, static_cast<int>((*g->throwingObjectGroups)[0].throwingObjects.size()),
            g->elementHeight * static_cast<float>(g->noRows) + 2 * g->vPad};
  }
  if (auto* g = dynamic_cast<MultipleSlideProperties*>(group)) {
    return {g->noRows, static_cast<int>(g->throwingObjectGroups->size()),
            g->elementHeight * static_cast<float>(g->noRows) + 2 * g->vPad};
  }
  if (auto* g = dynamic_cast<MultipleSwingProperties*>(group)) {
    float tallest = 0;
    for (auto& p : *g->swingingBalls) tallest = std::max(tallest, p.elementHeight);
    return {g->noRows, static_cast<int>(g->swingingBalls->size()), tallest + 2 * g->vPad};
  }
  auto* g = dynamic_cast<MultipleThroughingObstacleProperties*>(group);
  int built = 0;
  for (auto& set : *g->throwingObjectGroups) built += static_cast<int>(set.throwingObjects.size());
  EXPECT_EQ(g->isSynched, g->noRows > g->maxUnsync) << "more than maxUnsync rows are split";
  return {g->noRows, built, g->elementHeight * static_cast<float>(g->noRows) + 2 * g->vPad};
}

struct RowCase {
  int kind;
  int step;
  int lo, hi;  // every count in [lo, hi] appears, and no other
};

// Steps on both sides of every boundary the kinds' rules name.
const RowCase kCases[] = {
    // Logs: 1 or 2 up to step 4, 1 to 5 up to step 7, then 2 to 7.
    {kLogs, 1, 1, 2}, {kLogs, 4, 1, 2}, {kLogs, 5, 1, 5}, {kLogs, 7, 1, 5},
    {kLogs, 8, 2, 7}, {kLogs, 40, 2, 7},
    // Saws: 1 or 2 up to step 10, then minRows to maxRows - 1.
    {kSaws, 1, 1, 2}, {kSaws, 10, 1, 2}, {kSaws, 11, 2, 23}, {kSaws, 40, 2, 23},
    // Slides: one row up to step 5; variants 1 and 2 then have 1 to 5, and 1 to 11 from 11.
    {kSlides, 1, 1, 1}, {kSlides, 5, 1, 1}, {kSlides, 6, 1, 5}, {kSlides, 10, 1, 5},
    {kSlides, 11, 1, 11}, {kSlides, 40, 1, 11},
    // Swings: one or two pendulums at any step.
    {kSwings, 1, 1, 2}, {kSwings, 40, 1, 2},
    // Throwers: one row up to step 10, except from step 7 for a template whose projectile pool
    // is not the first (stars, not arrows); then minRows to maxRows - 1.
    {kArrows, 1, 1, 1}, {kArrows, 7, 1, 1}, {kArrows, 10, 1, 1}, {kArrows, 11, 2, 23},
    {kStars, 6, 1, 1}, {kStars, 7, 1, 5}, {kStars, 10, 1, 5}, {kStars, 11, 2, 23},
    {kStars, 60, 2, 23},
};

class RowCounts : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowCounts, FollowTheStep) {
  const RowCase& c = GetParam();
  ObstacleTestScene t;
  // Enough seeds to see every count of the wider ranges.
  const int seeds = c.hi - c.lo < 6 ? 150 : 400;
  std::set<int> seen;
  for (int seed = 0; seed < seeds; ++seed) {
    Random::Seed(seed);
    ObstacleProperties* g = SetUpKind(t, c.kind, c.step);
    const Rows rows = RowsOf(g);
    seen.insert(rows.counted);
    EXPECT_EQ(rows.built, rows.counted) << "seed " << seed;
    EXPECT_FLOAT_EQ(g->obstacleHeight, rows.expectedHeight) << "seed " << seed;
    t.Remove(g);
  }
  std::set<int> expected;
  for (int n = c.lo; n <= c.hi; ++n) expected.insert(n);
  EXPECT_EQ(seen, expected);
}

std::string CaseName(const ::testing::TestParamInfo<RowCase>& info) {
  static const char* const names[] = {"Gate",   "Logs",   "Saws", "Slides",
                                      "Swings", "Arrows", "Stars"};
  return std::string(names[info.param.kind]) + "Step" + std::to_string(info.param.step);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RowCounts, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace glint::testing
