// Slider waves: variants, the outer and inner points, the wave start, and the tutorial's
// slider. Row counts by step are in ObstacleRowCountsTest.
#include <algorithm>
#include <cmath>
#include <set>

#include "ObstacleTestScene.h"
#include "obstacles/MultipleComponentsElement.h"
#include "obstacles/MultipleSlideProperties.h"

namespace glint::testing {
namespace {

using Slides = MultipleSlideProperties;

// Each row is its own group holding a single slider, so the row number picks the group and the
// element index is always 0. The reference points into the group, so use it only until the group
// is removed.
Slides::ThrowingObject& Slider(Slides* g, int row) {
  return (*g->throwingObjectGroups)[row].throwingObjects[0];
}
// Compares pool addresses, so it tells which of the three slider pools the group draws from
// without looking at any slider. It gives -1 when none matches, which callers rule out before
// using the value as an index.
int VariantOf(ObstacleTestScene& t, Slides* g) {
  for (int v = 0; v < 3; ++v) {
    if (g->throwingObjPooler == t.elementPools[kElementSlider0 + v].get()) return v;
  }
  return -1;
}
// The outer point a row withdraws to, as a left-side x.
float Outer(Slides::ThrowingObject& s) { return s.IsLtr() ? s.endPos.x : -s.endPos.x; }
// Flips the sign for a row on the right, so a start at x 10.5 there reads as -10.5 and both sides
// compare alike. The sign comes from IsLtr, which changes when a row turns, so call it before the
// group starts.
float Inner(Slides::ThrowingObject& s) { return s.IsLtr() ? s.startPos.x : -s.startPos.x; }

TEST(ObstacleSlides, EachVariantSetsItsPoolAndPitchAndVariant0StaysOneRow) {
  ObstacleTestScene t;
  std::set<int> variants;
  for (int seed = 0; seed < 300; ++seed) {
    Random::Seed(seed);
    Slides* g = t.SetUp<Slides>(kSlides, 40);
    const int v = VariantOf(t, g);
    ASSERT_GE(v, 0);
    variants.insert(v);
    EXPECT_FLOAT_EQ(g->elementHeight, t.templates.multipleHeightPrefabs[kElementSlider0 + v]
                                          ->GetComponent<MultipleComponentsElement>()
                                          ->height);
    // Counts of several rows are common at step 40, so a single variant 0 group with more than one
    // row would show up here.
    if (v == 0) {
      EXPECT_EQ(g->noRows, 1) << "variant 0 is always one row";
      EXPECT_FLOAT_EQ(Inner(Slider(g, 0)), g->maxMovePosition);
    }
    t.Remove(g);
  }
  EXPECT_EQ(variants, (std::set<int>{0, 1, 2}));
}

TEST(ObstacleSlides, OuterPointFollowsSpeedFromFourRows) {
  ObstacleTestScene t;
  // A band of one value makes every draw at step 35 the highest speed.
  auto* config = t.templates.obstaclePrefabs[kSlides]->GetComponent<Slides>();
  // Set on the template before the first SetUp, so that every group drawn below has the one-value
  // band.
  config->maxAnimPeriod = config->minAnimPeriod;
  float fewLo = 0, fewHi = -100;
  int wide = 0;
  for (int seed = 0; seed < 400; ++seed) {
    Random::Seed(seed);
    Slides* g = t.SetUp<Slides>(kSlides, 35);
    // The four-row rule depends on speed, so the checks below mean something only if the draw
    // really gave the highest one.
    ASSERT_FLOAT_EQ(Slider(g, 0).speed, g->MaxSpeed());
    const float outer = Outer(Slider(g, 0));
    if (g->noRows >= 4) {
      ++wide;
      for (int r = 0; r < g->noRows; ++r) {
        // Checked on each row, not just the first, because the rows must share the outermost
        // point.
        EXPECT_FLOAT_EQ(Outer(Slider(g, r)), g->minMovePosition) << "withdraws all the way";
        // With the outermost outer point, the inner point may reach up to -3.
        EXPECT_GE(Inner(Slider(g, r)), g->maxMovePosition - 1e-4f);
        EXPECT_LE(Inner(Slider(g, r)), -3.0f + 1e-4f);
      }
    } else {
      fewLo = std::min(fewLo, outer);
      fewHi = std::max(fewHi, outer);
    }
    t.Remove(g);
  }
  // Without enough groups of four or more rows the checks in that branch would pass by never
  // running.
  EXPECT_GT(wide, 10);
  // The outer points span [-20, -16]. Seeing values within half a unit of both ends shows that the
  // whole range is drawn, and the last check that nothing lies beyond -16.
  EXPECT_LT(fewLo, -19.5f) << "1 to 3 rows draw over the whole range at any speed";
  EXPECT_GT(fewHi, -16.5f);
  EXPECT_LE(fewHi, -16.0f);
}

TEST(ObstacleSlides, InnerPointReachesFurtherInTheFurtherOutTheOuterPoint) {
  ObstacleTestScene t;
  float deepestWithFarOuter = -100;
  int farOuter = 0;
  for (int seed = 0; seed < 600; ++seed) {
    Random::Seed(seed);
    Slides* g = t.SetUp<Slides>(kSlides, 3);  // one row: the outer point spans [-20, -16]
    // Variant 0 is left out because its inner point is fixed at maxMovePosition and says nothing
    // about the limit.
    if (VariantOf(t, g) != 0) {
      const float outer = Outer(Slider(g, 0));
      const float inner = Inner(Slider(g, 0));
      // With the defaults an outer point of -20 allows inner points up to -3, and -16 fixes
      // the inner point at -10.5; in between the limit moves linearly.
      const float reach = -3.0f + (-10.5f + 3.0f) * (outer + 20.0f) / 4.0f;
      // An outer point of -18 gives a reach of -3 - 7.5 * 2 / 4 = -6.75, so the inner point must
      // then lie in [-10.5, -6.75].
      EXPECT_GE(inner, -10.5f - 1e-4f) << "outer " << outer;
      EXPECT_LE(inner, reach + 1e-4f) << "outer " << outer;
      // Between -20 and -19.5 the limit is still at least -3.94, so inner points deeper than -5
      // must turn up among enough draws.
      if (outer < -19.5f) {
        ++farOuter;
        deepestWithFarOuter = std::max(deepestWithFarOuter, inner);
      }
    }
    t.Remove(g);
  }
  ASSERT_GT(farOuter, 20);
  EXPECT_GT(deepestWithFarOuter, -5.0f) << "sliders that withdraw far may thrust in deep";
}

TEST(ObstacleSlides, RowsMirrorOnTheRightSide) {
  ObstacleTestScene t;
  for (int seed = 0; seed < 60; ++seed) {
    Random::Seed(seed);
    Slides* g = t.SetUp<Slides>(kSlides, 20);
    for (int r = 0; r < g->noRows; ++r) {
      Slides::ThrowingObject& s = Slider(g, r);
      const GameObject& o = s.throwingObj->gameObject();
      EXPECT_EQ(o.localScale().x > 0, s.IsLtr());
      // Before the start every slider rests at its inner point, which is where startPos lies.
      EXPECT_FLOAT_EQ(o.localPosition().x, s.startPos.x);
      EXPECT_EQ(Outer(s), Outer(Slider(g, 0))) << "all rows share their turning points";
      EXPECT_EQ(Inner(s), Inner(Slider(g, 0)));
      EXPECT_FLOAT_EQ(s.totalDistance, std::fabs(s.startPos.x - s.endPos.x));
      // The rows are centred on the group's origin: with three rows they sit at minus one pitch, 0
      // and plus one pitch.
      EXPECT_NEAR(o.localPosition().y,
                  g->elementHeight * r - g->elementHeight * (g->noRows - 1) / 2, 1e-4f);
    }
    t.Remove(g);
  }
}

TEST(ObstacleSlides, EachRowStartsOnceTheRowBelowPassedItsShare) {
  ObstacleTestScene t;
  Slides* g = nullptr;
  // Takes the first seed that gives three rows or more, so at least two handovers from one row to
  // the next are watched.
  for (int seed = 0;; ++seed) {
    Random::Seed(seed);
    g = t.SetUp<Slides>(kSlides, 20);
    if (g->noRows >= 3) break;
    t.Remove(g);
  }
  // A share of the way, not a time: it is multiplied by the totalDistance of the row below to get
  // the distance that row must pass.
  const float delay = (*g->throwingObjectGroups)[0].moveDelay;
  t.Start(g);  // the first advance happens at once: row 0 turns in place
  Slides::ThrowingObject& row0 = Slider(g, 0);
  EXPECT_FLOAT_EQ(row0.newPos, row0.startPos.x) << "the first step is a turn in place";
  EXPECT_GT(row0.currentDistance, 0) << "and it counts toward the wave";
  for (int r = 1; r < g->noRows; ++r) {
    Slides::ThrowingObject& below = Slider(g, r - 1);
    Slides::ThrowingObject& row = Slider(g, r);
    const bool startLtr = row.IsLtr();
    int steps = 0;
    // Still until the row below has covered more than its share, then it turns in that step.
    while (row.IsLtr() == startLtr) {
      ASSERT_EQ(row.currentDistance, 0);
      ASSERT_FLOAT_EQ(row.throwingObj->gameObject().localPosition().x, row.startPos.x);
      // Read before the step, so the two checks after the turn bracket the crossing: at or under
      // the share before the step, over it afterwards. The row must therefore react in the very
      // step in which the row below crosses.
      const float belowBefore = below.currentDistance;
      t.Steps(1);
      // Ends the test instead of looping forever if a row never starts. The count begins anew for
      // each row.
      ASSERT_LT(++steps, 2000);
      if (row.IsLtr() != startLtr) {
        EXPECT_LE(belowBefore, delay * below.totalDistance);
        EXPECT_GT(below.currentDistance, delay * below.totalDistance);
      }
    }
  }
}

TEST(ObstacleSlides, TutorialSliderIsOneSlowLeftRow) {
  Random::Seed(6);
  ObstacleTestScene t;
  ObjectPooler tutorialPool(t.templates.tutorialObjectsPrefab[0]);
  Slides* g = t.SetUpFrom<Slides>(tutorialPool, 0, 0);
  // The fixed speed and points below belong to the tutorial setup, so there is no use in checking
  // them without the flag.
  ASSERT_TRUE(g->isTutorial);
  EXPECT_EQ(g->noRows, 1);
  EXPECT_EQ(VariantOf(t, g), 1);
  Slides::ThrowingObject& s = Slider(g, 0);
  EXPECT_TRUE(s.IsLtr());
  EXPECT_FLOAT_EQ(s.speed, 7);
  EXPECT_FLOAT_EQ(s.endPos.x, -18);
  EXPECT_FLOAT_EQ(s.startPos.x, g->maxMovePosition);
  t.Start(g);
  // Both start values lie outside the slider's path on the side that the first position replaces.
  float lo = 0, hi = -100;
  for (int i = 0; i < 400; ++i) {
    t.Steps(1);
    lo = std::min(lo, s.newPos);
    hi = std::max(hi, s.newPos);
  }
  // Equality with both ends shows that the slider reaches its turning points and never overshoots
  // them.
  EXPECT_FLOAT_EQ(lo, -18);
  EXPECT_FLOAT_EQ(hi, g->maxMovePosition);
}

}  // namespace
}  // namespace glint::testing
