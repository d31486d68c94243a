// Pendulums: the tutorial's pendulum, the arc's ends, the mirrored pair that reaches the
// centre line together, the pivot offset and the chain's layout.
#include <algorithm>
#include <cmath>
#include <vector>

#include "obstacles/ComposedSwingObstacleElement.h"
#include "obstacles/MultipleSwingProperties.h"
#include "ObstacleTestScene.h"

namespace glint::testing {
namespace {

using Swings = MultipleSwingProperties;

// The reference points into the group's own list, so it is good only until the group is removed.
Swings::ThrowingObject& Pendulum(Swings* g, int i) { return (*g->swingingBalls)[i]; }
// The chain links and the ball are children of this object, so turning it swings the whole
// pendulum.
GameObject& Pivot(Swings::ThrowingObject& p) { return p.swingObj->pivotElement->gameObject(); }
// World x of the bottom of the ball, on the chain's line.
float BallBottomX(Swings::ThrowingObject& p) {
  // The point lies elementHeight below the pivot in the pivot's own turned space. With a height of
  // 10 and an angle of 60 it comes out 8.66 to the right of the pivot.
  return Pivot(p).localToWorld().Apply({0, -p.elementHeight}).x;
}
// Tries seeds from 0 up and keeps the first group with the wanted count, so the result is the same
// on each run. Groups that don't fit go back at once; the caller removes the one returned. A count
// other than 1 or 2 would loop forever.
Swings* SetUpWithPendulums(ObstacleTestScene& t, int count, int step) {
  for (int seed = 0;; ++seed) {
    Random::Seed(seed);
    Swings* g = t.SetUp<Swings>(kSwings, step);
    if (g->noRows == count) return g;
    t.Remove(g);
  }
}

TEST(ObstacleSwings, ChainBallAndHeightAreLaidFromThePivotDown) {
  ObstacleTestScene t;
  for (int seed = 0; seed < 40; ++seed) {
    Random::Seed(seed);
    Swings* g = t.SetUp<Swings>(kSwings, 15);
    float tallest = 0;
    for (Swings::ThrowingObject& p : *g->swingingBalls) {
      const int n = static_cast<int>(p.chainLinks.size());
      // A chain has 3 to 7 links.
      ASSERT_GE(n, 3);
      ASSERT_LT(n, 8);
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(p.chainLinks[k]->parent(), &Pivot(p));
        EXPECT_FLOAT_EQ(p.chainLinks[k]->localPosition().y, -1.6f * (k + 1) - 0.3f);
      }
      BoxCollider2D* chain = p.swingObj->chainCollider;
      // With three links the centres are at -1.9, -3.5 and -5.1, so the collider is 4.8 long and
      // runs from -1.1 to -5.9.
      EXPECT_FLOAT_EQ(chain->size.y, n * 1.6f);
      // From the top of the first link to the bottom of the last.
      const float y = chain->gameObject().localPosition().y;
      EXPECT_NEAR(y + chain->size.y / 2, -1.1f, 1e-4f);
      EXPECT_NEAR(y - chain->size.y / 2, -1.6f * n - 0.3f - 0.8f, 1e-4f);
      GameObject& ball = p.ballObstacle->gameObject();
      EXPECT_EQ(ball.parent(), &Pivot(p));
      const float b = p.ballObstacle->spriteRenderer->localRect().height;
      // The height runs from the pivot to the bottom of the ball: the depth of the ball's centre
      // plus half its sprite.
      EXPECT_NEAR(p.elementHeight, b / 2 - ball.localPosition().y, 1e-4f);
      // Half the height above the origin puts the bottom of a straight-hanging ball half the
      // height below it.
      EXPECT_NEAR(Pivot(p).localPosition().y, p.elementHeight / 2, 1e-5f)
          << "the pendulum is centred on the group's origin";
      EXPECT_EQ(p.swingObj->pivotMarkerSpriteRenderer->gameObject().localPosition(),
                Pivot(p).localPosition());
      tallest = std::max(tallest, p.elementHeight);
    }
    // Pendulums of a pair hang side by side around the same origin, so the group needs room for
    // the taller one, not for their sum.
    EXPECT_FLOAT_EQ(g->obstacleHeight, tallest + 2 * g->vPad);
    t.Remove(g);
  }
}

TEST(ObstacleSwings, TutorialPendulum) {
  Random::Seed(2);
  ObstacleTestScene t;
  ObjectPooler pool(t.templates.tutorialObjectsPrefab[1]);
  Swings* g = t.SetUpFrom<Swings>(pool, 1, 0);
  ASSERT_TRUE(g->isTutorial);
  ASSERT_EQ(g->noRows, 1);
  EXPECT_EQ(g->ballPooler, t.elementPools[kElementBall0].get());
  Swings::ThrowingObject& p = Pendulum(g, 0);
  EXPECT_EQ(p.chainLinks.size(), 6u);
  EXPECT_FLOAT_EQ(p.angle, -55);
  EXPECT_FLOAT_EQ(Pivot(p).localRotation(), -55);
  // The pivot takes 0.6 of the shift that would bring the ball's bottom to x 0 at +60 degrees. For
  // a height of 10 that is -5.2 instead of -8.66, so the ball swings past the centre line.
  EXPECT_NEAR(Pivot(p).localPosition().x, -0.6f * p.elementHeight * std::sin(60 * kDegToRad),
              1e-4f);
  t.Start(g);
  float lo = 0, hi = 0, fastest = 0;
  float last = p.angle;
  int turns = 0;
  bool wasLtr = p.IsLtr();
  for (int i = 0; i < 300; ++i) {
    t.Steps(1);
    // Degrees per second over one step. A step cut short at an end of the arc only lowers the
    // value, so it can't falsify the peak.
    fastest = std::max(fastest, std::fabs(p.angle - last) / kDt);
    last = p.angle;
    lo = std::min(lo, p.angle);
    hi = std::max(hi, p.angle);
    if (p.IsLtr() != wasLtr) ++turns;
    wasLtr = p.IsLtr();
  }
  // The ends must be hit exactly, though they are uneven: the pendulum starts at -55 and turns at
  // +60.
  EXPECT_FLOAT_EQ(hi, 60);
  EXPECT_FLOAT_EQ(lo, -55);
  EXPECT_GE(turns, 2) << "to +60 and back";
  EXPECT_LE(fastest, 120 + 1e-3f);
  EXPECT_GT(fastest, 100);
}

TEST(ObstacleSwings, StopsExactlyAtTheEndOfTheArcAndTurns) {
  ObstacleTestScene t;
  Swings* g = SetUpWithPendulums(t, 1, 3);
  t.Start(g);
  Swings::ThrowingObject& p = Pendulum(g, 0);
  int turns = 0;
  // Stops after four turns, two at each end; the step limit keeps a pendulum that never turns from
  // hanging the test, and the count after the loop then fails.
  for (int i = 0; i < 600 && turns < 4; ++i) {
    const bool ltr = p.IsLtr();
    t.Steps(1);
    if (p.IsLtr() != ltr) {
      ++turns;
      // The direction from before the step names the end just reached: rightAngle when it was
      // moving left to right. The comparison is exact, so the angle must be set to the limit and
      // not merely come near it.
      EXPECT_EQ(p.angle, ltr ? p.rightAngle : p.leftAngle);
      EXPECT_EQ(Pivot(p).localRotation(), p.angle);
    } else {
      EXPECT_GE(p.angle, p.leftAngle);
      EXPECT_LE(p.angle, p.rightAngle);
    }
  }
  EXPECT_EQ(turns, 4);
}

TEST(ObstacleSwings, PairSwingsInMirrorImageAndMeetsTheCentreLineTogether) {
  ObstacleTestScene t;
  for (int step : {3, 20}) {
    Swings* g = SetUpWithPendulums(t, 2, step);
    ASSERT_TRUE(g->isSynched);
    Swings::ThrowingObject& a = Pendulum(g, 0);
    Swings::ThrowingObject& b = Pendulum(g, 1);
    // Opposite directions at equal speed are what keep the two angles mirrored in every later
    // step.
    EXPECT_NE(a.IsLtr(), b.IsLtr());
    EXPECT_FLOAT_EQ(a.speed, b.speed);
    // Pivots on opposite sides, each shifted by the ball's full reach at its far end.
    EXPECT_LT(Pivot(a).localPosition().x * Pivot(b).localPosition().x, 0);
    t.Start(g);
    int meetings = 0;
    for (int i = 0; i < 400; ++i) {
      ASSERT_FLOAT_EQ(a.angle, -b.angle) << "mirror image, step " << i;
      // The far end may be on either side, so both signs are tried. Exact comparison works because
      // a pendulum stops precisely on its limit.
      const bool aAtFar = a.angle == a.maxAngle || a.angle == -a.maxAngle;
      const bool bAtFar = b.angle == b.maxAngle || b.angle == -b.maxAngle;
      ASSERT_EQ(aAtFar, bAtFar);
      if (aAtFar) {
        ++meetings;
        // Each pivot is shifted by height * sin(far angle) away from the centre, the same distance
        // the ball swings back. With 60 degrees and a height of 10, -8.66 + 8.66 gives 0.
        EXPECT_NEAR(BallBottomX(a), 0, 1e-3f);
        EXPECT_NEAR(BallBottomX(b), 0, 1e-3f);
      }
      // Stepping last lets the first pass check the pose at the start as well.
      t.Steps(1);
    }
    EXPECT_GE(meetings, 2);
    t.Remove(g);
  }
}

TEST(ObstacleSwings, FasterPendulumsDrawTheirNearAngleCloserToTheFarAngle) {
  ObstacleTestScene t;
  // A band of one value: 110 degrees per second up to step 10 (the slowest a draw gives),
  // 113 from step 35 on (the highest, MaxSpeed).
  auto* config = t.templates.obstaclePrefabs[kSwings]->GetComponent<Swings>();
  config->maxAnimPeriod = config->minAnimPeriod;
  struct Case {
    int step;
    float lowestShare;  // of the far angle
  };
  const Case cases[] = {{3, 0.5f}, {35, 0.7f}};
  for (const Case& c : cases) {
    // Start values outside the possible shares, so the first draw replaces both.
    float lo = 2, hi = 0;
    for (int seed = 0; seed < 300; ++seed) {
      Random::Seed(seed);
      Swings* g = t.SetUp<Swings>(kSwings, c.step);
      const Swings::ThrowingObject& p = Pendulum(g, 0);
      lo = std::min(lo, p.minAngle / p.maxAngle);
      hi = std::max(hi, p.minAngle / p.maxAngle);
      t.Remove(g);
    }
    // The four checks hold the range from both sides: no share leaves it, and draws come within
    // 0.03 of each end. For a far angle of 60 the near angle would start at 30 for the slow band
    // and at 42 for the fast one.
    EXPECT_GE(lo, c.lowestShare - 1e-4f) << "step " << c.step;
    EXPECT_LT(lo, c.lowestShare + 0.03f) << "step " << c.step;
    EXPECT_LE(hi, 1.0f + 1e-6f) << "step " << c.step;
    EXPECT_GT(hi, 0.97f) << "step " << c.step;
  }
}

TEST(ObstacleSwings, AReusedFrameGivesTheHeightOfAFreshOne) {
  // The same seed on a fresh scene and on frames back from the pool, still turned to the
  // angle they stopped at.
  constexpr int kSeed = 4;
  std::vector<float> fresh;
  {
    ObstacleTestScene t;
    Random::Seed(kSeed);
    Swings* g = t.SetUp<Swings>(kSwings, 12);
    for (Swings::ThrowingObject& p : *g->swingingBalls) fresh.push_back(p.elementHeight);
    fresh.push_back(g->obstacleHeight);
  }
  ObstacleTestScene t;
  Random::Seed(kSeed);
  Swings* g = t.SetUp<Swings>(kSwings, 12);
  std::vector<GameObject*> frames;
  // The addresses are kept to prove later that the second setup really got used frames; with new
  // ones the test would show nothing.
  for (Swings::ThrowingObject& p : *g->swingingBalls) frames.push_back(&p.swingObj->gameObject());
  t.Start(g);
  // Long enough to leave each pivot clearly turned, which the next loop confirms before the frames
  // go back.
  t.Steps(13);
  for (Swings::ThrowingObject& p : *g->swingingBalls) {
    ASSERT_GT(std::fabs(Pivot(p).localRotation()), 1.0f) << "the pivot stops turned";
  }
  t.Remove(g);

  // Seeding again repeats the same draws, so the only difference left is the state of the frames.
  Random::Seed(kSeed);
  Swings* again = t.SetUp<Swings>(kSwings, 12);
  std::vector<float> reused;
  for (Swings::ThrowingObject& p : *again->swingingBalls) {
    EXPECT_NE(std::find(frames.begin(), frames.end(), &p.swingObj->gameObject()), frames.end())
        << "the pool handed the same frame back";
    reused.push_back(p.elementHeight);
  }
  reused.push_back(again->obstacleHeight);
  // Compared without tolerance and in the same order, pendulums first and the group last: an angle
  // left over from earlier use must not touch the measured heights at all.
  EXPECT_EQ(reused, fresh);
}

TEST(ObstacleSwings, SinglePendulumPivotIsPulledInBySomeShare) {
  ObstacleTestScene t;
  float lo = 2, hi = 0;
  for (int seed = 0; seed < 200; ++seed) {
    Random::Seed(seed);
    Swings* g = t.SetUp<Swings>(kSwings, 12);
    // Pairs are left out because their pivots take the full shift, with no share drawn.
    if (g->noRows == 1) {
      Swings::ThrowingObject& p = Pendulum(g, 0);
      // The end it heads for first, which IsLtr tells only until the first turn; the group is
      // therefore never started here.
      const float farEnd = p.IsLtr() ? p.rightAngle : p.leftAngle;
      // The pivot x at which the ball's bottom meets the centre line at the far end. For 60
      // degrees and a height of 10 it is -8.66, so a pivot at -5.2 has a share of 0.6.
      const float full = std::sin(-farEnd * kDegToRad) * p.elementHeight;
      const float share = Pivot(p).localPosition().x / full;
      lo = std::min(lo, share);
      hi = std::max(hi, share);
      EXPECT_FLOAT_EQ(std::fabs(farEnd), p.maxAngle) << "the arc runs toward the far angle";
      EXPECT_GE(p.minAngle, 0.5f * p.maxAngle - 1e-4f);
    }
    t.Remove(g);
  }
  // Shares stay in [0.45, 1], and the last two checks show that draws come within 0.05 of both
  // ends.
  EXPECT_GE(lo, 0.45f - 1e-4f);
  EXPECT_LE(hi, 1.0f + 1e-4f);
  EXPECT_LT(lo, 0.5f);
  EXPECT_GT(hi, 0.95f);
}

}  // namespace
}  // namespace glint::testing
