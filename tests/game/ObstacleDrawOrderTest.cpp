// The order of each kind's random draws at set-up is part of its contract: one seed must give
// the same group in every build, so a recorded run replays as it was played. Each test seeds
// the shared generator and sets a group up, then seeds it again and makes the draws itself in
// the kind's documented order, checking every field they decide; it ends by checking that the
// group drew nothing more and nothing less.
#include <cmath>
#include <cstdint>
#include <vector>

#include "ObstacleTestScene.h"
#include "obstacles/ComposedObstacleElement.h"
#include "obstacles/ComposedSwingObstacleElement.h"
#include "obstacles/MultipleMovingLineObstacleProperties.h"
#include "obstacles/MultipleMovingSawsProperties.h"
#include "obstacles/MultipleSlideProperties.h"
#include "obstacles/MultipleSwingProperties.h"
#include "obstacles/MultipleThroughingObstacleProperties.h"

namespace glint::testing {
namespace {

constexpr std::uint64_t kSeeds[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89};

// The speed draw of every kind: one real draw in the band, shifted up from step 11 on.
float SpeedDraw(int step, float minPeriod, float maxPeriod, float minIncrease, float maxIncrease) {
  const float increase =
      step > 10 ? Lerp(minIncrease, maxIncrease, static_cast<float>(step - 10) / 25.0f) : 0.0f;
  return increase + Random::Range(minPeriod, maxPeriod);
}

TEST(ObstacleDrawOrder, LogsDrawRowsThenPerRowSpeedSignAndEachLogsLengthBeforeItsGap) {
  using Logs = MultipleMovingLineObstacleProperties;
  ObstacleTestScene t;
  for (int step : {2, 6, 20}) {
    for (std::uint64_t seed : kSeeds) {
      SCOPED_TRACE(::testing::Message() << "step " << step << " seed " << seed);
      Random::Seed(seed);
      Logs* g = t.SetUp<Logs>(kLogs, step);
      const std::uint32_t after = Random::Next();  // where the set-up left off

      Random::Seed(seed);
      const int rows = step <= 4   ? Random::Range(1, 3)
                       : step <= 7 ? Random::Range(1, 6)
                                   : Random::Range(2, 8);
      ASSERT_EQ(g->noRows, rows);
      for (int i = 0; i < rows; ++i) {
        float speed = SpeedDraw(step, g->minAnimPeriod, g->maxAnimPeriod, g->minSpeedIncrease,
                                g->maxSpeedIncrease);
        if (Random::Range(0, 2) == 1) speed = -speed;
        EXPECT_FLOAT_EQ(g->movementSpeeds[i], speed) << "row " << i;
        const auto& logs = g->movingObjectsElements[i];
        // From the left marker at -40 to past the right one at +40, one log more at the end.
        float c = 0;
        std::size_t k = 0;
        for (bool last = false;; ++k) {
          const float w = Random::Range(4.0f, 10.0f);
          const float gap = Random::Range(3.0f, 10.0f);
          if (k == 0) c -= w / 2 + gap;
          ASSERT_LT(k, logs.size()) << "row " << i;
          EXPECT_FLOAT_EQ(logs[k]->Width(), w) << "row " << i << " log " << k;
          EXPECT_FLOAT_EQ(logs[k]->Pad(), gap) << "row " << i << " log " << k;
          EXPECT_NEAR(logs[k]->gameObject().localPosition().x, -40 + c + w / 2, 1e-4f);
          c += w + gap;
          if (last) break;
          last = c > 80;
        }
        EXPECT_EQ(logs.size(), k + 1) << "row " << i;
      }
      EXPECT_EQ(Random::Next(), after) << "no draw more or less";
      t.Remove(g);
    }
  }
}

TEST(ObstacleDrawOrder, SawsDrawRowsThenPerRowDirectionFirePadSpeedAndLook) {
  using Saws = MultipleMovingSawsProperties;
  ObstacleTestScene t;
  for (int step : {4, 25}) {
    for (std::uint64_t seed : kSeeds) {
      SCOPED_TRACE(::testing::Message() << "step " << step << " seed " << seed);
      Random::Seed(seed);
      Saws* g = t.SetUp<Saws>(kSaws, step);
      const std::uint32_t after = Random::Next();  // where the set-up left off

      Random::Seed(seed);
      const int rows = step <= 10 ? Random::Range(1, 3) : Random::Range(g->minRows, g->maxRows);
      ASSERT_EQ(g->noRows, rows);
      for (int i = 0; i < rows; ++i) {
        const bool isLtr = Random::Range(0, 2) == 0;
        const float firePad = Random::Range(0.5f, 1.1f);
        const float speed = SpeedDraw(step, g->minAnimPeriod, g->maxAnimPeriod,
                                      g->minSpeedIncrease, g->maxSpeedIncrease);
        const int look = Random::Range(0, static_cast<int>(g->randomSprites.size()));
        const Saws::ThrowingObject& row = (*g->throwingObjectGroups)[0].throwingObjects[i];
        EXPECT_EQ(row.IsLtr(), isLtr) << "row " << i;
        EXPECT_FLOAT_EQ(row.fireDistance, 18 * firePad) << "row " << i;
        EXPECT_FLOAT_EQ(row.speed, speed) << "row " << i << " (width ratio 1)";
        EXPECT_EQ(row.randomSpriteIndex, look) << "row " << i;
      }
      EXPECT_EQ(Random::Next(), after) << "no draw more or less";
      t.Remove(g);
    }
  }
}

TEST(ObstacleDrawOrder, SlidesDrawVariantRowsSpeedOuterDelayInnerThenEachRowsSide) {
  using Slides = MultipleSlideProperties;
  ObstacleTestScene t;
  for (int step : {3, 8, 30}) {
    for (std::uint64_t seed : kSeeds) {
      SCOPED_TRACE(::testing::Message() << "step " << step << " seed " << seed);
      Random::Seed(seed);
      Slides* g = t.SetUp<Slides>(kSlides, step);
      const std::uint32_t after = Random::Next();  // where the set-up left off

      Random::Seed(seed);
      const int a = Random::Range(0, 10);
      const int variant = a < 2 ? 0 : (a < 6 ? 1 : 2);
      EXPECT_EQ(g->throwingObjPooler, t.elementPools[kElementSlider0 + variant].get());
      int rows = 1;
      if (variant != 0 && step >= 6) {
        rows = step <= 10 ? Random::Range(1, 6) : Random::Range(g->minRows, g->maxRows);
      }
      ASSERT_EQ(g->noRows, rows);
      const float speed = SpeedDraw(step, g->minAnimPeriod, g->maxAnimPeriod,
                                    g->minSpeedIncrease, g->maxSpeedIncrease);
      const float lo = g->minMovePosition;
      const float limit =
          rows >= 4 ? Lerp(lo, g->minRandomMovePositionLimit,
                           (g->MaxSpeed() - speed) / (g->MaxSpeed() - g->minAnimPeriod))
                    : g->minRandomMovePositionLimit;
      const float outer = Random::Range(lo, limit);
      const float delay = Random::Range(0.3f, 1.0f);
      float inner = g->maxMovePosition;
      if (variant != 0) {
        // The further out the outer point, the further in (toward -3) the inner one may reach.
        const float reach = Lerp(-3.0f, g->maxMovePosition,
                                 (outer - lo) / (g->minRandomMovePositionLimit - lo));
        inner = Random::Range(g->maxMovePosition, reach);
      }
      for (int i = 0; i < rows; ++i) {
        const bool isLtr = Random::Range(0, 2) == 0;
        const Slides::GroupData& row = (*g->throwingObjectGroups)[i];
        const Slides::ThrowingObject& s = row.throwingObjects[0];
        const float side = isLtr ? 1.0f : -1.0f;
        EXPECT_EQ(s.IsLtr(), isLtr) << "row " << i;
        EXPECT_FLOAT_EQ(s.speed, speed) << "row " << i;
        EXPECT_FLOAT_EQ(s.endPos.x, side * outer) << "row " << i;
        EXPECT_FLOAT_EQ(s.startPos.x, side * inner) << "row " << i;
        EXPECT_FLOAT_EQ(row.moveDelay, delay) << "row " << i;
      }
      EXPECT_EQ(Random::Next(), after) << "no draw more or less";
      t.Remove(g);
    }
  }
}

TEST(ObstacleDrawOrder, SwingsDrawBallCountSideSpeedFarNearThenEachPendulumsLinksAndShare) {
  using Swings = MultipleSwingProperties;
  ObstacleTestScene t;
  for (int step : {3, 30}) {
    for (std::uint64_t seed : kSeeds) {
      SCOPED_TRACE(::testing::Message() << "step " << step << " seed " << seed);
      Random::Seed(seed);
      Swings* g = t.SetUp<Swings>(kSwings, step);
      const std::uint32_t after = Random::Next();  // where the set-up left off

      Random::Seed(seed);
      const int ball = Random::Range(0, static_cast<int>(g->prefabsIndex.size()));
      EXPECT_EQ(g->ballPooler, t.elementPools[kElementBall0 + ball].get());
      const int count = Random::Range(1, 3);
      ASSERT_EQ(g->noRows, count);
      const bool isLtr = Random::Range(0, 2) == 0;
      const float speed = SpeedDraw(step, g->minAnimPeriod, g->maxAnimPeriod,
                                    g->minSpeedIncrease, g->maxSpeedIncrease);
      const float far = Random::Range(g->minRotationAngle, g->maxRotationAngle);
      // The faster the pendulum, the closer its near angle to its far angle.
      const float nearFrom = Lerp(0.5f * far, 0.7f * far,
                                  (speed - g->minAnimPeriod) / (g->MaxSpeed() - g->minAnimPeriod));
      const float near = Random::Range(nearFrom, far);
      for (int i = 0; i < count; ++i) {
        const Swings::ThrowingObject& p = (*g->swingingBalls)[i];
        const int links = Random::Range(3, 8);
        const float share = count == 1 ? Random::Range(0.45f, 1.0f) : 1.0f;
        const bool ltr = i == 0 ? isLtr : !isLtr;
        EXPECT_EQ(p.IsLtr(), ltr) << "pendulum " << i;
        EXPECT_FLOAT_EQ(p.speed, speed) << "pendulum " << i << " (width ratio 1)";
        EXPECT_FLOAT_EQ(p.maxAngle, far) << "pendulum " << i;
        EXPECT_FLOAT_EQ(p.minAngle, near) << "pendulum " << i;
        EXPECT_EQ(p.chainLinks.size(), static_cast<std::size_t>(links)) << "pendulum " << i;
        const float farEnd = ltr ? far : -far;
        EXPECT_NEAR(p.swingObj->pivotElement->gameObject().localPosition().x,
                    std::sin(-farEnd * kDegToRad) * p.elementHeight * share, 1e-4f)
            << "pendulum " << i;
      }
      EXPECT_EQ(Random::Next(), after) << "no draw more or less";
      t.Remove(g);
    }
  }
}

TEST(ObstacleDrawOrder, ThrowersDrawRowsSetsThenSideBurstFirePadSpeedAndEachRowsLook) {
  using Throwers = MultipleThroughingObstacleProperties;
  ObstacleTestScene t;
  struct Case {
    int kind, step;
  };
  // One row; 1 to 5 unsplit rows (stars only); many rows split into sets.
  const Case cases[] = {{kArrows, 3}, {kStars, 8}, {kArrows, 25}, {kStars, 40}};
  for (const Case& c : cases) {
    for (std::uint64_t seed : kSeeds) {
      SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " step " << c.step << " seed "
                                        << seed);
      Random::Seed(seed);
      Throwers* g = t.SetUp<Throwers>(c.kind, c.step);
      const std::uint32_t after = Random::Next();  // where the set-up left off

      Random::Seed(seed);
      int rows = 1;
      if (c.step >= 11) {
        rows = Random::Range(g->minRows, g->maxRows);
      } else if (c.step >= 7 && g->prefabIndex != 0) {
        rows = Random::Range(1, 6);
      }
      ASSERT_EQ(g->noRows, rows);
      const bool split = rows > g->maxUnsync;
      std::vector<int> sizes;
      if (!split) {
        sizes.push_back(rows);
      } else {
        for (int r = rows; r > 0;) {
          const int size = r < g->minElementsPerGroup
                               ? r
                               : Random::Range(g->minElementsPerGroup,
                                               std::min(r, g->maxElementsPerGroup));
          sizes.push_back(size);
          r -= size;
        }
        if (sizes.size() == 1 && sizes[0] >= 2) sizes = {sizes[0] / 2, sizes[0] - sizes[0] / 2};
      }
      ASSERT_EQ(g->throwingObjectGroups->size(), sizes.size());

      bool isLtr = false;
      int burst = 0;
      float firePad = 0, speed = 0;
      auto draw = [&] {
        isLtr = Random::Range(0, 2) == 0;
        burst = Random::Range(1, 4);
        firePad = Random::Range(0.5f, 1.1f);
        speed = SpeedDraw(c.step, g->minAnimPeriod, g->maxAnimPeriod, g->minSpeedIncrease,
                          g->maxSpeedIncrease);
      };
      for (std::size_t s = 0; s < sizes.size(); ++s) {
        const auto& set = (*g->throwingObjectGroups)[s];
        ASSERT_EQ(set.throwingObjects.size(), static_cast<std::size_t>(sizes[s]));
        if (split) draw();  // once for the whole set
        for (int k = 0; k < sizes[s]; ++k) {
          if (!split) draw();  // afresh for every row
          const int look = Random::Range(0, static_cast<int>(g->randomSprites.size()));
          const Throwers::ThrowingObject& row = set.throwingObjects[k];
          EXPECT_EQ(row.IsLtr(), isLtr) << "set " << s << " row " << k;
          EXPECT_EQ(row.NoFireElements, burst) << "set " << s << " row " << k;
          EXPECT_FLOAT_EQ(row.firePad, firePad) << "set " << s << " row " << k;
          EXPECT_FLOAT_EQ(row.speed, speed) << "set " << s << " row " << k;
          EXPECT_EQ(row.randomSpriteIndex, look) << "set " << s << " row " << k;
        }
      }
      EXPECT_EQ(Random::Next(), after) << "no draw more or less";
      t.Remove(g);
    }
  }
}

}  // namespace
}  // namespace glint::testing
