// The obstacle kind table: which draw picks which kind, how often each kind comes over many
// seeded draws, and which level applies at a given group count.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/core/Random.h"
#include "session/ObstacleLevelIndexes.h"

namespace glint {
namespace {

using L = ObstacleLevelIndexes;

struct DrawCase {
  int draw;
  int kind;
};

TEST(LevelTable, EachDrawPicksTheFirstRangeThatHoldsIt) {
  const L table;
  ASSERT_EQ(table.Length(), 1);
  const ObjectIndexes& level = table[0];
  // Shared boundaries (5, 10, 35, 55, 70) belong to the earlier entry.
  const DrawCase cases[] = {
      {0, L::I_MOVING_LOGS},   {5, L::I_MOVING_LOGS},   {6, L::I_MOVING_SAWS},
      {10, L::I_MOVING_SAWS},  {11, L::I_SLIDING},      {35, L::I_SLIDING},
      {36, L::I_THROW_ARROWS}, {55, L::I_THROW_ARROWS}, {56, L::I_THROW_STARS},
      {70, L::I_THROW_STARS},  {71, L::I_SWING},        {99, L::I_SWING},
  };
  for (const DrawCase& c : cases) {
    EXPECT_EQ(L::IndexForDraw(level, c.draw), c.kind) << "draw " << c.draw;
  }
}

TEST(LevelTable, SeededDrawsComeInTheTableProportions) {
  const L table;
  Random::Seed(20240611);
  constexpr int kDraws = 200000;
  std::map<int, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[table.GetIndex(1 + i % 50)];
  // Percent of each kind; the draw 100 never comes, so swings get 29 and not 30.
  const std::map<int, double> expected = {
      {L::I_MOVING_LOGS, 6},   {L::I_MOVING_SAWS, 5},  {L::I_SLIDING, 25},
      {L::I_THROW_ARROWS, 20}, {L::I_THROW_STARS, 15}, {L::I_SWING, 29},
  };
  EXPECT_EQ(counts.count(L::I_PICK_UP), 0u) << "the score gate is never drawn";
  for (const auto& [kind, percent] : expected) {
    const double p = percent / 100;
    const double mean = kDraws * p;
    // Five standard deviations: a one-percent shift of any kind is far outside it.
    const double tolerance = 5 * std::sqrt(kDraws * p * (1 - p));
    EXPECT_NEAR(counts[kind], mean, tolerance) << "kind " << kind;
  }
}

struct CountCase {
  int totalObstacles;
  int level;
  int kind;
};

TEST(LevelTable, LevelAppliesUpToAndIncludingTheNextLevelsScoreCount) {
  // Three levels that each always give one kind, so the level shows in the kind.
  L table;
  table.indexes = {
      ObjectIndexes(0, {IndexChance(L::I_MOVING_LOGS, 0, 99)}),
      ObjectIndexes(10, {IndexChance(L::I_SLIDING, 0, 99)}),
      ObjectIndexes(20, {IndexChance(L::I_SWING, 0, 99)}),
  };
  const CountCase cases[] = {
      {0, 0, L::I_MOVING_LOGS},  {1, 0, L::I_MOVING_LOGS}, {10, 0, L::I_MOVING_LOGS},
      {11, 1, L::I_SLIDING},     {20, 1, L::I_SLIDING},    {21, 2, L::I_SWING},
      {1000, 2, L::I_SWING},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(&table.GetNextObjectsSet(c.totalObstacles), &table[c.level]) << "count " << c.totalObstacles;
    EXPECT_EQ(table.GetIndex(c.totalObstacles), c.kind) << "count " << c.totalObstacles;
  }
}

TEST(LevelTable, ReplacingALevelThroughTheIndexerChangesTheDraws) {
  L table;
  table[0] = ObjectIndexes(0, {IndexChance(L::I_THROW_STARS, 0, 99)});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(table.GetIndex(3), L::I_THROW_STARS);
}

TEST(LevelTable, TablesWithHolesStillGiveAKindThatHasAPool) {
  // A draw no range holds gives the level's last kind; an empty level or table gives logs.
  const ObjectIndexes holed(0, {IndexChance(L::I_SLIDING, 0, 10), IndexChance(L::I_SWING, 50, 60)});
  EXPECT_EQ(L::IndexForDraw(holed, 30), L::I_SWING);
  EXPECT_EQ(L::IndexForDraw(holed, 99), L::I_SWING);
  EXPECT_EQ(L::IndexForDraw(ObjectIndexes(0, {}), 42), L::I_MOVING_LOGS);
  L empty;
  empty.indexes.clear();
  EXPECT_EQ(empty.GetIndex(5), L::I_MOVING_LOGS);
}

}  // namespace
}  // namespace glint
