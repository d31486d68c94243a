// The rules every obstacle kind shares: the speed draw along the run, the width ratio, and the
// group contract (freezing keeps the movement intact; a second clean-up does nothing).
#include <cmath>

#include "ObstacleTestScene.h"
#include "obstacles/MultipleMovingLineObstacleProperties.h"
#include "obstacles/MultipleMovingSawsProperties.h"
#include "obstacles/MultipleSlideProperties.h"
#include "obstacles/MultipleSwingProperties.h"
#include "obstacles/MultipleThroughingObstacleProperties.h"

namespace glint::testing {
namespace {

TEST(ObstacleSpeedDraw, IncreaseFollowsTheStep) {
  // A band of one value shows the increase alone: 13 + increase.
  struct Case {
    int step;
    float expected;
  };
  const Case cases[] = {
      {1, 13.0f},
      {10, 13.0f},                        // nothing up to step 10
      {11, 13.0f + 0.1f + 0.04f * 2.9f},  // the first step above adds a 25th of the way
      {35, 16.0f},                        // the full increase
      {80, 16.0f},                        // and no more after it
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ObstacleProperties::GetAnimSpeedIncreased(c.step, 13, 13, 0.1f, 3), c.expected,
                1e-5f)
        << "step " << c.step;
  }
}

TEST(ObstacleSpeedDraw, Step20StaysInsideTheShiftedBand) {
  Random::Seed(3);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 4000; ++i) {
    const float v = ObstacleProperties::GetAnimSpeedIncreased(20, 13, 20, 0.1f, 3);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 14.26f - 1e-4f);
  EXPECT_LE(hi, 21.26f + 1e-4f);
  EXPECT_LT(lo, 14.4f) << "the whole band is drawn";
  EXPECT_GT(hi, 21.1f);
}

TEST(ObstacleWidthRatio, ClampsToTheRange) {
  struct Case {
    float width;
    float ratio;
  };
  const Case cases[] = {{18, 1.0f}, {27, 1.5f},    {14.4f, 0.8f},
                        {10, 0.8f}, {43.2f, 2.4f}, {90, 2.4f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(ObstacleProperties::DistanceRatio({-c.width / 2, -16}, {c.width / 2, 16}), c.ratio,
                1e-5f)
        << "width " << c.width;
  }
}

class EveryKind : public ::testing::TestWithParam<int> {};

TEST_P(EveryKind, FreezingAndUnfreezingContinuesWithoutAJump) {
  const int kind = GetParam();
  constexpr int kBefore = 25, kFrozen = 120, kAfter = 40;
  // The reference: a group that never freezes.
  std::vector<float> atFreeze, reference;
  {
    Random::Seed(11);
    ObstacleTestScene t;
    ObstacleProperties* g = SetUpKind(t, kind, 20);
    t.Start(g);
    t.Steps(kBefore);
    atFreeze = Snapshot(g->gameObject());
    t.Steps(kAfter);
    reference = Snapshot(g->gameObject());
  }
  Random::Seed(11);
  ObstacleTestScene t;
  ObstacleProperties* g = SetUpKind(t, kind, 20);
  t.Start(g);
  t.Steps(kBefore);
  g->SetPauseGame(true);
  t.Steps(kFrozen);
  EXPECT_EQ(Snapshot(g->gameObject()), atFreeze) << "nothing moves, appears or leaves";
  g->SetPauseGame(false);
  t.Steps(kAfter);
  EXPECT_EQ(Snapshot(g->gameObject()), reference) << "it goes on as if never frozen";
}

TEST_P(EveryKind, CleanReturnsEverythingAndASecondCleanDoesNothing) {
  Random::Seed(5);
  ObstacleTestScene t;
  ObstacleProperties* g = SetUpKind(t, GetParam(), 30);
  t.Start(g);
  t.Steps(60);
  EXPECT_GT(t.ElementsOut(), 0u);
  g->Clean(t.elementPools, false);
  EXPECT_EQ(t.ElementsOut(), 0u);
  EXPECT_TRUE(g->gameObject().children().size() <= 2u) << "only the log markers may stay";
  g->Clean(t.elementPools, false);
  t.groupPools[GetParam()]->Despawn(&g->gameObject());
  t.Steps(5);
  EXPECT_EQ(t.ElementsOut(), 0u);
  // The group is reused for a fresh set-up as a pool hands it out again.
  ObstacleProperties* again = SetUpKind(t, GetParam(), 2);
  EXPECT_EQ(again, g);
  t.Start(again);
  t.Steps(3);
  EXPECT_GT(t.ElementsOut(), 0u);
}

std::string KindName(const ::testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"Gate",   "Logs",   "Saws", "Slides",
                                      "Swings", "Arrows", "Stars"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         ::testing::Values(kLogs, kSaws, kSlides, kSwings, kArrows, kStars),
                         KindName);

}  // namespace
}  // namespace glint::testing
