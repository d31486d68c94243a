// Streaming spiked logs: spike layout, the endless stream with its equality cases, and
// freezing. Row counts by step are in ObstacleRowCountsTest.
#include <cmath>

#include "obstacles/ComposedObstacleElement.h"
#include "obstacles/MultipleMovingLineObstacleProperties.h"
#include "ObstacleTestScene.h"

namespace glint::testing {
namespace {

using Logs = MultipleMovingLineObstacleProperties;

float X(const ComposedObstacleElement* log) { return log->gameObject().localPosition().x; }

TEST(ObstacleLogs, SpikeCountsAndPlaces) {
  EXPECT_EQ(Logs::SpikeCount(4.0f), 2);
  EXPECT_EQ(Logs::SpikeCount(5.0f), 2);
  EXPECT_EQ(Logs::SpikeCount(10.0f), 5);
  ASSERT_EQ(Logs::SpikeCount(7.0f), 4);
  const float expected[] = {-2.825f, -1.13f, 0.565f, 2.26f};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(Logs::SpikeLocalX(k, 4), expected[k], 1e-5f);
}

TEST(ObstacleLogs, EveryLogCarriesUpperAndLowerSpikes) {
  Random::Seed(21);
  ObstacleTestScene t;
  Logs* g = t.SetUp<Logs>(kLogs, 9);
  const float upper[3] = {0.902f, 0.968f, 1.144f};
  int logs = 0;
  for (auto& row : g->movingObjectsElements) {
    for (ComposedObstacleElement* log : row) {
      ++logs;
      const int n = Logs::SpikeCount(log->Width());
      ASSERT_EQ(log->childElements.size(), static_cast<std::size_t>(2 * n));
      EXPECT_FLOAT_EQ(log->spriteRenderer->size.x, log->Width());
      EXPECT_FLOAT_EQ(log->Capsule()->size.x, log->Width());
      EXPECT_FLOAT_EQ(log->Height(), 2.2f);
      for (int k = 0; k < n; ++k) {
        GameObject* up = log->childElements[2 * k];
        GameObject* down = log->childElements[2 * k + 1];
        EXPECT_EQ(up->parent(), &log->gameObject());
        EXPECT_NEAR(up->localPosition().x, Logs::SpikeLocalX(k, n), 1e-5f);
        EXPECT_NEAR(up->localPosition().y, upper[k % 3], 1e-5f);
        EXPECT_EQ(up->localScale().y, 1.0f);
        EXPECT_NEAR(down->localPosition().x, up->localPosition().x, 1e-6f);
        EXPECT_NEAR(down->localPosition().y, up->localPosition().y - 2.5f, 1e-5f);
        EXPECT_EQ(down->localScale().y, -1.0f) << "the lower twin points down";
        const int order = k % 2 == 1 ? -1 : 1;
        EXPECT_EQ(up->GetComponent<ObstacleElement>()->spriteRenderer->sortingOrder, order);
        EXPECT_EQ(down->GetComponent<ObstacleElement>()->spriteRenderer->sortingOrder, order);
      }
    }
  }
  EXPECT_GT(logs, 0);
}

TEST(ObstacleLogs, SetUpLaysEachRowPastBothMarkers) {
  ObstacleTestScene t;
  for (int seed = 0; seed < 40; ++seed) {
    Random::Seed(seed);
    Logs* g = t.SetUp<Logs>(kLogs, 12);
    const float pitch = g->vPad + 2.2f;
    EXPECT_FLOAT_EQ(g->obstacleHeight, 2 * g->vPad + pitch * (g->noRows - 1));
    for (int i = 0; i < g->noRows; ++i) {
      const auto& row = g->movingObjectsElements[i];
      ASSERT_GE(row.size(), 2u);
      // The first log is centred its own gap left of the start marker; the last reaches past
      // the end marker.
      EXPECT_NEAR(X(row.front()), -40.0f - row.front()->Pad(), 1e-4f);
      EXPECT_GT(X(row.back()) + row.back()->Width() / 2, 40.0f);
      for (std::size_t k = 1; k < row.size(); ++k) {
        const float gap = (X(row[k]) - row[k]->Width() / 2) -
                          (X(row[k - 1]) + row[k - 1]->Width() / 2);
        EXPECT_NEAR(gap, row[k - 1]->Pad(), 1e-3f) << "each log is followed by its own gap";
        EXPECT_NEAR(row[k]->gameObject().localPosition().y,
                    pitch * i - pitch * (g->noRows - 1) / 2.0f, 1e-5f);
      }
    }
    t.Remove(g);
  }
}

TEST(ObstacleLogs, StreamKeepsOrderGapsAndCoverage) {
  Random::Seed(8);
  ObstacleTestScene t;
  Logs* g = t.SetUpAndStart<Logs>(kLogs, 35);
  for (int s = 0; s < 1500; ++s) {  // 30 s: every log is fed and removed several times
    t.Steps(1);
    for (int i = 0; i < g->noRows; ++i) {
      const auto& row = g->movingObjectsElements[i];
      ASSERT_GE(row.size(), 2u);
      for (std::size_t k = 1; k < row.size(); ++k) {
        const float gap = (X(row[k]) - row[k]->Width() / 2) -
                          (X(row[k - 1]) + row[k - 1]->Width() / 2);
        ASSERT_GE(gap, 3.0f - 1e-3f) << "row " << i << " step " << s;
      }
      // The entry side is always fed; the exit side drops a log once its centre is past.
      const float d = std::fabs(g->movementSpeeds[i]) * kDt + 1e-4f;
      if (g->movementSpeeds[i] > 0) {
        ASSERT_LE(X(row.front()) - row.front()->Width() / 2, -40.0f + d);
        ASSERT_LT(X(row.back()), 40.0f + d);
      } else {
        ASSERT_GE(X(row.back()) + row.back()->Width() / 2, 40.0f - d);
        ASSERT_GT(X(row.front()), -40.0f - d);
      }
    }
  }
}

struct LogEdges : ::testing::Test {
  ObstacleTestScene t;
  Logs* g = nullptr;
  void SetUp() override {
    Random::Seed(4);
    g = t.SetUpAndStart<Logs>(kLogs, 1);
    g->SetPauseGame(true);
  }
  // 50 units per second moves exactly 1 unit in a 0.02 s step.
  void SetSpeed(float v) { g->movementSpeeds[0] = v; }
  static void Put(ComposedObstacleElement* log, float x) {
    Vec3 p = log->gameObject().localPosition();
    p.x = x;
    log->gameObject().SetLocalPosition(p);
  }
  // Shifts the whole row so that `log` stands exactly at x, keeping the row's order and gaps.
  void Place(ComposedObstacleElement* log, float x) {
    const float delta = x - X(log);
    for (ComposedObstacleElement* other : g->movingObjectsElements[0]) {
      Put(other, other == log ? x : X(other) + delta);
    }
  }
  void StepOnce() {
    g->SetPauseGame(false);
    t.Steps(1);
    g->SetPauseGame(true);
  }
};

TEST_F(LogEdges, LogCentredExactlyOnTheEndMarkerMovingRightIsRemoved) {
  SetSpeed(50);
  auto& row = g->movingObjectsElements[0];
  ComposedObstacleElement* last = row.back();
  Place(last, 39.0f);
  StepOnce();
  EXPECT_EQ(std::count(row.begin(), row.end(), last), 0);
  EXPECT_FALSE(last->gameObject().activeSelf());
  EXPECT_TRUE(last->childElements.empty()) << "its spikes went back with it";
}

TEST_F(LogEdges, LogJustShortOfTheEndMarkerStays) {
  SetSpeed(50);
  auto& row = g->movingObjectsElements[0];
  ComposedObstacleElement* last = row.back();
  Place(last, 38.5f);
  StepOnce();
  EXPECT_EQ(row.back(), last);
}

TEST_F(LogEdges, LeftEndReachingTheStartMarkerFeedsANewLogInFront) {
  SetSpeed(50);
  auto& row = g->movingObjectsElements[0];
  ComposedObstacleElement* first = row.front();
  // The next log is far enough right that this one stays first.
  Place(first, -40.0f + first->Width() / 2 - 1.0f);
  StepOnce();
  ASSERT_EQ(row[1], first);
  ComposedObstacleElement* fed = row.front();
  EXPECT_NEAR(X(fed) + fed->Width() / 2 + fed->Pad(), -40.0f, 1e-4f)
      << "the new log ends its own gap before the marker";
  const float gap = (X(first) - first->Width() / 2) - (X(fed) + fed->Width() / 2);
  EXPECT_GE(gap, fed->Pad() - 1e-4f);
}

TEST_F(LogEdges, NegativeRowFeedsBeyondTheEndMarkerAndDropsAtTheStart) {
  SetSpeed(-50);
  auto& row = g->movingObjectsElements[0];
  ComposedObstacleElement* first = row.front();
  Place(first, -39.0f);
  StepOnce();
  EXPECT_EQ(std::count(row.begin(), row.end(), first), 0) << "x == startX is removed";
  ComposedObstacleElement* last = row.back();
  Place(last, 40.0f - last->Width() / 2 + 1.0f);
  StepOnce();
  ComposedObstacleElement* fed = row.back();
  ASSERT_NE(fed, last);
  EXPECT_NEAR(X(fed) - fed->Width() / 2 - fed->Pad(), 40.0f, 1e-4f);
}

TEST(ObstacleLogs, CleanStopsTheRoutineAndEmptiesTheRows) {
  Random::Seed(2);
  ObstacleTestScene t;
  Logs* g = t.SetUpAndStart<Logs>(kLogs, 9);
  t.Steps(10);
  g->Clean(t.elementPools, false);
  for (auto& row : g->movingObjectsElements) EXPECT_TRUE(row.empty());
  EXPECT_EQ(t.ElementsOut(), 0u);
  t.Steps(10);  // still active: only the stopped routine keeps it from feeding logs
  EXPECT_EQ(t.ElementsOut(), 0u);
}

}  // namespace
}  // namespace glint::testing
