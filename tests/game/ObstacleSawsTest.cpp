// Bouncing saws: where a saw starts and turns, how it slows away from the centre, and that it
// spins the way it rolls as seen on screen. Row counts by step are in ObstacleRowCountsTest.
#include <cmath>

#include "ObstacleTestScene.h"
#include "obstacles/MultiRenderersElement.h"
#include "obstacles/MultipleMovingSawsProperties.h"

namespace glint::testing {
namespace {

using Saws = MultipleMovingSawsProperties;

Saws::ThrowingObject& Row(Saws* g, int i) {
  return (*g->throwingObjectGroups)[0].throwingObjects[i];
}
GameObject& SawObj(Saws::ThrowingObject& row) { return row.throwingObj[0]->gameObject(); }
float SawX(Saws::ThrowingObject& row) { return SawObj(row).localPosition().x; }
// The direction of the body's own up axis on screen, whatever mirroring the saw carries.
Vec2 BodyUp(Saws::ThrowingObject& row) {
  const Affine m = row.throwingObj[0]->spriteRenderers[0]->gameObject().localToWorld();
  return m.Apply({0, 1}) - m.Apply({0, 0});
}
// Positive when the body turned counter-clockwise on screen between two looks.
float SeenTurn(Vec2 before, Vec2 after) { return before.x * after.y - before.y * after.x; }

TEST(ObstacleSaws, StartsOnItsEdgeAndTurnsAtTheOtherWithoutMoving) {
  ObstacleTestScene t;
  for (bool wantLtr : {true, false}) {
    Saws* g = nullptr;
    for (int seed = 0;; ++seed) {
      Random::Seed(seed);
      g = t.SetUp<Saws>(kSaws, 3);
      if (Row(g, 0).IsLtr() == wantLtr) break;
      t.Remove(g);
    }
    Saws::ThrowingObject& row = Row(g, 0);
    EXPECT_FLOAT_EQ(SawX(row), wantLtr ? -9.0f : 9.0f) << "centred on its starting edge";
    EXPECT_LT(SawObj(row).localScale().x * (wantLtr ? 1 : -1), 0) << "faces the way it rolls";
    t.Start(g);
    int steps = 0;
    while (row.IsLtr() == wantLtr && steps < 1000) {
      t.Steps(1);
      ++steps;
      if (row.IsLtr() != wantLtr) {
        EXPECT_FLOAT_EQ(SawX(row), wantLtr ? 9.0f : -9.0f) << "stops exactly on the far edge";
      }
    }
    ASSERT_LT(steps, 1000);
    // The step after the turn heads back.
    const float atEdge = SawX(row);
    t.Steps(1);
    EXPECT_EQ(SawX(row) < atEdge, wantLtr);
    t.Remove(g);
  }
}

TEST(ObstacleSaws, SlowsLinearlyAwayFromTheCentre) {
  Random::Seed(1);
  ObstacleTestScene t;
  Saws* g = t.SetUpAndStart<Saws>(kSaws, 3);
  g->SetPauseGame(true);
  Saws::ThrowingObject& row = Row(g, 0);
  row.SetIsLtr(true);
  row.endPos.x = 100;  // no turn in the way
  row.speed = 10;
  row.fireDistance = 9;
  struct Case {
    float x;
    float share;
  };
  // Full speed on the centre line, 60 % at fireDistance and beyond, linear between.
  const Case cases[] = {{0, 1.0f}, {4.5f, 0.8f}, {-4.5f, 0.8f}, {9, 0.6f}, {14, 0.6f}};
  for (const Case& c : cases) {
    SawObj(row).SetLocalPosition({c.x, SawObj(row).localPosition().y, 0});
    g->SetPauseGame(false);
    t.Steps(1);
    g->SetPauseGame(true);
    EXPECT_NEAR(SawX(row) - c.x, 10 * kDt * c.share, 1e-5f) << "x " << c.x;
  }
}

TEST(ObstacleSaws, SpinsClockwiseRollingRightAndCounterClockwiseOtherwiseOnScreen) {
  ObstacleTestScene t;
  for (bool startLtr : {true, false}) {
    Saws* g = nullptr;
    for (int seed = 0;; ++seed) {
      Random::Seed(seed);
      g = t.SetUp<Saws>(kSaws, 3);
      if (Row(g, 0).IsLtr() == startLtr) break;
      t.Remove(g);
    }
    t.Start(g);
    Saws::ThrowingObject& row = Row(g, 0);
    for (int s = 0; s < 400; ++s) {
      const bool ltr = row.IsLtr();
      const float x0 = SawX(row);
      const Vec2 up0 = BodyUp(row);
      const float angle0 = row.throwingObj[0]->spriteRenderers[0]->gameObject().localRotation();
      t.Steps(1);
      const float dx = SawX(row) - x0;
      const float seen = SeenTurn(up0, BodyUp(row));
      const float turned =
          row.throwingObj[0]->spriteRenderers[0]->gameObject().localRotation() - angle0;
      ASSERT_NEAR(std::fabs(turned), g->rotationPeriod * kDt, 1e-3f);
      if (row.IsLtr() != ltr) {
        // A turn puts the saw on the edge and turns it counter-clockwise.
        ASSERT_FLOAT_EQ(std::fabs(SawX(row)), 9.0f);
        ASSERT_GT(seen, 0) << "a turning step turns counter-clockwise";
      } else if (dx > 0) {
        ASSERT_LT(seen, 0) << "rolling toward +x turns clockwise, step " << s;
      } else {
        ASSERT_LT(dx, 0);
        ASSERT_GT(seen, 0) << "rolling toward -x turns counter-clockwise, step " << s;
      }
    }
    t.Remove(g);
  }
}

TEST(ObstacleSaws, WidthRatioScalesTheSpeed) {
  ObstacleTestScene t;
  Random::Seed(9);
  Saws* narrow = t.SetUp<Saws>(kSaws, 3);
  const float speed18 = Row(narrow, 0).speed;
  const float fire18 = Row(narrow, 0).fireDistance;
  t.Remove(narrow);
  Random::Seed(9);
  Saws* wide = t.SetUp<Saws>(kSaws, 3, {-18, -16}, {18, 16});
  EXPECT_FLOAT_EQ(wide->distanceRatio, 2.0f);
  EXPECT_NEAR(Row(wide, 0).speed, 2 * speed18, 1e-4f);
  EXPECT_NEAR(Row(wide, 0).fireDistance, 2 * fire18, 1e-4f) << "the same share of a wider view";
}

}  // namespace
}  // namespace glint::testing
