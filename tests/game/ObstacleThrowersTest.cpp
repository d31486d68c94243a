// Cannon rows: the splitting into sets, cannons on the side edges, burst spacing, the
// alternation of split volleys, the rest between unsplit ones (which a freeze does not
// lengthen) and the stars' spin. Row counts by step are in ObstacleRowCountsTest.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "obstacles/MultipleThroughingObstacleProperties.h"
#include "obstacles/ObstacleElement.h"
#include "ObstacleTestScene.h"

namespace glint::testing {
namespace {

using Throwers = MultipleThroughingObstacleProperties;

// The direction of a projectile's own up axis on screen, whatever mirroring it carries.
Vec2 UpOnScreen(const ObstacleElement* e) {
  const Affine m = e->gameObject().localToWorld();
  return m.Apply({0, 1}) - m.Apply({0, 0});
}
// Degrees turned on screen between two looks, counter-clockwise positive.
float SeenTurnDegrees(Vec2 before, Vec2 after) {
  return std::atan2(before.x * after.y - before.y * after.x,
                    before.x * after.x + before.y * after.y) /
         kDegToRad;
}
Throwers* SetUpWhere(ObstacleTestScene& t, int kind, int step, auto wanted) {
  for (int seed = 0;; ++seed) {
    Random::Seed(seed);
    Throwers* g = t.SetUp<Throwers>(kind, step);
    if (wanted(g)) return g;
    t.Remove(g);
  }
}

TEST(ObstacleThrowers, SplittingIntoSets) {
  ObstacleTestScene t;
  auto* g = t.templates.obstaclePrefabs[kStars]->GetComponent<Throwers>();
  EXPECT_EQ(g->SplitIntoSets(4), (std::vector<int>{4})) << "up to maxUnsync rows stay whole";
  for (int seed = 0; seed < 200; ++seed) {
    Random::Seed(seed);
    const int rows = 5 + seed % 19;
    const std::vector<int> sizes = g->SplitIntoSets(rows);
    int sum = 0;
    for (int s : sizes) {
      EXPECT_GE(s, 1);
      EXPECT_LE(s, 4);
      sum += s;
    }
    EXPECT_EQ(sum, rows);
    EXPECT_GE(sizes.size(), 2u);
  }
  struct Case {
    int minPerSet, rows;
    std::vector<int> sizes;
  };
  // A single set of several rows is halved, the lower set taking the smaller half.
  const Case halved[] = {{5, 5, {2, 3}}, {7, 6, {3, 3}}, {7, 7, {3, 4}}, {9, 9, {4, 5}}};
  for (const Case& c : halved) {
    g->minElementsPerGroup = c.minPerSet;
    EXPECT_EQ(g->SplitIntoSets(c.rows), c.sizes) << c.minPerSet << " " << c.rows;
  }
  g->minElementsPerGroup = 0;  // a template slip must not hang the split
  Random::Seed(1);
  int sum = 0;
  for (int s : g->SplitIntoSets(9)) sum += s;
  EXPECT_EQ(sum, 9);
}

TEST(ObstacleThrowers, SetsShareTheirBurstAndCannonsStandOnTheEdges) {
  ObstacleTestScene t;
  for (int seed = 0; seed < 60; ++seed) {
    Random::Seed(seed);
    Throwers* g = t.SetUp<Throwers>(kStars, 25);
    int row = 0;
    for (auto& set : *g->throwingObjectGroups) {
      const auto& first = set.throwingObjects.front();
      for (auto& r : set.throwingObjects) {
        if (g->isSynched) {
          EXPECT_EQ(r.IsLtr(), first.IsLtr());
          EXPECT_EQ(r.NoFireElements, first.NoFireElements);
          EXPECT_EQ(r.speed, first.speed);
          EXPECT_EQ(r.fireDistance, first.fireDistance);
        }
        EXPECT_GE(r.NoFireElements, 1);
        EXPECT_LE(r.NoFireElements, 3);
        EXPECT_TRUE(r.throwingObj.empty()) << "nothing flies before the routine fires";
        GameObject& cannon = r.launchRenderer->gameObject();
        const float halfWidth = r.launchRenderer->localRect().width / 2;
        EXPECT_FLOAT_EQ(cannon.localPosition().x, r.IsLtr() ? -9 + halfWidth : 9 - halfWidth);
        EXPECT_EQ(cannon.localScale().x, r.IsLtr() ? -1.0f : 1.0f) << "mirrored on the left";
        EXPECT_FLOAT_EQ(r.endPos.x, r.IsLtr() ? 9.0f : -9.0f);
        EXPECT_NEAR(cannon.localPosition().y, 3.5f * row - 3.5f * (g->noRows - 1) / 2, 1e-4f);
        ++row;
      }
    }
    t.Remove(g);
  }
}

TEST(ObstacleThrowers, BurstIsSpacedAndEndsWhenItsLastProjectileLeaves) {
  ObstacleTestScene t;
  Throwers* g = SetUpWhere(t, kArrows, 3, [](Throwers*) { return true; });
  Throwers::ThrowingObject& row = (*g->throwingObjectGroups)[0].throwingObjects[0];
  row.NoFireElements = 3;
  const float spacing =
      t.templates.multipleHeightPrefabs[kElementArrow]->GetComponent<ObstacleElement>()
          ->spriteRenderer->localRect().width +
      row.fireDistance;
  const float dir = row.IsLtr() ? 1.0f : -1.0f;
  t.Start(g);
  ASSERT_EQ(row.throwingObj.size(), 1u) << "the first projectile is fired at once";
  std::vector<ObstacleElement*> fired{row.throwingObj[0]};
  int left = 0;
  for (int s = 0; s < 600 && row.CurrentFiredElements() < 3; ++s) {
    const float newestBefore =
        row.throwingObj.empty() ? 0 : row.throwingObj.back()->gameObject().localPosition().x;
    ObstacleElement* newestObj = row.throwingObj.empty() ? nullptr : row.throwingObj.back();
    const std::size_t flying = row.throwingObj.size();
    const int firedBefore = row.CurrentFiredElements();
    t.Steps(1);
    if (!row.throwingObj.empty() && row.throwingObj.back() != newestObj &&
        row.CurrentFiringElements() > static_cast<int>(fired.size())) {
      fired.push_back(row.throwingObj.back());
      // Fired once the previous one had flown the spacing from the cannon, and not before.
      EXPECT_GT(dir * (newestBefore - row.startPos.x), spacing);
      EXPECT_LE(dir * (newestBefore - row.startPos.x), spacing + row.speed * kDt + 1e-4f);
    }
    if (row.CurrentFiredElements() > firedBefore) {
      ++left;
      EXPECT_LE(row.throwingObj.size(), flying + 1);
    }
  }
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_EQ(left, 3);
  EXPECT_TRUE(row.throwingObj.empty()) << "every projectile went back to its pool";
  EXPECT_EQ(t.elementPools[kElementArrow]->SpawnedClones().size(), 0u);
}

TEST(ObstacleThrowers, SplitGroupAlternatesEvenAndOddSetsOneStepApart) {
  ObstacleTestScene t;
  Throwers* g = SetUpWhere(t, kStars, 30, [](Throwers* x) {
    return x->isSynched && x->throwingObjectGroups->size() >= 3;
  });
  t.Start(g);
  std::set<int> parities;
  int lastParity = -1, emptySince = 0, switches = 0;
  for (int s = 0; s < 2000; ++s) {
    std::set<int> flying;
    const auto& sets = *g->throwingObjectGroups;
    for (std::size_t i = 0; i < sets.size(); ++i) {
      for (auto& r : sets[i].throwingObjects) {
        if (!r.throwingObj.empty()) flying.insert(static_cast<int>(i % 2));
      }
    }
    ASSERT_LE(flying.size(), 1u) << "even and odd sets never fly together, step " << s;
    if (flying.empty()) {
      ++emptySince;
    } else {
      const int parity = *flying.begin();
      if (lastParity >= 0 && parity != lastParity) {
        ++switches;
        EXPECT_LE(emptySince, 1) << "the next volley begins one step after the last ends";
      }
      lastParity = parity;
      parities.insert(parity);
      emptySince = 0;
    }
    t.Steps(1);
  }
  EXPECT_EQ(parities.size(), 2u);
  EXPECT_GE(switches, 3);
}

TEST(ObstacleThrowers, UnsplitGroupRestsBetweenBursts) {
  ObstacleTestScene t;
  Throwers* g = SetUpWhere(t, kArrows, 3, [](Throwers*) { return true; });
  ASSERT_EQ(g->noRows, 1);
  Throwers::ThrowingObject& row = (*g->throwingObjectGroups)[0].throwingObjects[0];
  t.Start(g);
  // Two waits of unsyncWaitTime per row (one after each volley, the second an empty one).
  const int restSteps = static_cast<int>(std::lround(2 * g->unsyncWaitTime * g->noRows / kDt));
  int quiet = 0, rests = 0;
  bool flew = true;
  for (int s = 0; s < 1500; ++s) {
    t.Steps(1);
    if (row.throwingObj.empty()) {
      ++quiet;
      flew = false;
    } else {
      // A burst's next projectile follows at once when the previous left early; only a
      // longer quiet spell is a rest between volleys.
      if (!flew && quiet > 2) {
        ++rests;
        EXPECT_GE(quiet, restSteps);
        EXPECT_LE(quiet, restSteps + 4);
      }
      flew = true;
      quiet = 0;
    }
  }
  EXPECT_GE(rests, 2);
}

TEST(ObstacleThrowers, StarsSpinClockwiseFlyingRightAndCounterClockwiseFlyingLeftOnScreen) {
  ObstacleTestScene t;
  for (bool wantLtr : {true, false}) {
    Throwers* g = SetUpWhere(t, kStars, 3, [wantLtr](Throwers* x) {
      return (*x->throwingObjectGroups)[0].throwingObjects[0].IsLtr() == wantLtr;
    });
    ASSERT_TRUE(g->canRotate);
    Throwers::ThrowingObject& row = (*g->throwingObjectGroups)[0].throwingObjects[0];
    t.Start(g);
    int looks = 0;
    for (int s = 0; s < 200; ++s) {
      std::vector<std::pair<const ObstacleElement*, Vec2>> before;
      for (const ObstacleElement* e : row.throwingObj) before.emplace_back(e, UpOnScreen(e));
      t.Steps(1);
      for (const auto& [e, up] : before) {
        // Only those still in flight (one that left may come back as a new shot).
        if (std::find(row.throwingObj.begin(), row.throwingObj.end(), e) == row.throwingObj.end())
          continue;
        const float turn = SeenTurnDegrees(up, UpOnScreen(e));
        ASSERT_NEAR(turn, (wantLtr ? -1.0f : 1.0f) * g->rotationPeriod * kDt, 1e-2f)
            << (wantLtr ? "flying right turns clockwise" : "flying left turns counter-clockwise")
            << ", step " << s;
        ++looks;
      }
    }
    EXPECT_GT(looks, 20);
    t.Remove(g);
  }
}

// Steps from the end of a one-row group's first volley until its next burst fires, with the
// group frozen for `freezeSteps` from the moment the volley ends.
int StepsToNextBurst(int freezeSteps) {
  ObstacleTestScene t;
  Throwers* g = SetUpWhere(t, kArrows, 3, [](Throwers*) { return true; });
  Throwers::ThrowingObject& row = (*g->throwingObjectGroups)[0].throwingObjects[0];
  t.Start(g);
  for (int s = 0; s < 600 && row.CurrentFiredElements() < row.NoFireElements; ++s) t.Steps(1);
  EXPECT_EQ(row.CurrentFiredElements(), row.NoFireElements) << "the first volley ended";
  EXPECT_TRUE(row.throwingObj.empty());
  g->SetPauseGame(true);
  t.Steps(freezeSteps);
  g->SetPauseGame(false);
  int n = freezeSteps;
  while (row.throwingObj.empty() && n < 1000) {
    t.Steps(1);
    ++n;
  }
  return n;
}

TEST(ObstacleThrowers, TheWaitBetweenVolleysRunsOnWhileFrozen) {
  const int unfrozen = StepsToNextBurst(0);
  // Two waits of unsyncWaitTime (0.4 s) per row: 40 steps of 0.02 s, and the step that fires.
  EXPECT_GE(unfrozen, 40);
  EXPECT_LE(unfrozen, 44);
  EXPECT_EQ(StepsToNextBurst(unfrozen / 2), unfrozen) << "a freeze inside the wait adds nothing";
  const int longFreeze = unfrozen + 10;
  EXPECT_EQ(StepsToNextBurst(longFreeze), longFreeze + 1)
      << "the wait ended during the freeze: the burst fires in the first step after it";
}

}  // namespace
}  // namespace glint::testing
