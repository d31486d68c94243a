#pragma once
// The table that decides which kind of obstacle group comes next. Levels are reached after a
// number of groups; each level lists kinds with ranges of a draw from 0 to 99.
#include <vector>

namespace glint {

/// One kind with the range of draws that selects it (both ends inclusive).
struct IndexChance {
  IndexChance(int index_, int min_, int max_) : index(index_), min(min_), max(max_) {}
  int index = 0;  ///< a kind, one of the I_* constants of ObstacleLevelIndexes
  int min = 0;
  int max = 0;
  bool Selects(int draw) const { return min <= draw && draw <= max; }
};

/// One level: the group count after which it applies and its kinds in priority order (the
/// first entry whose range holds the draw wins, so shared boundaries go to the earlier one).
struct ObjectIndexes {
  ObjectIndexes() = default;
  ObjectIndexes(int scoreCount_, std::vector<IndexChance> indexes_)
      : scoreCount(scoreCount_), indexes(std::move(indexes_)) {}
  int scoreCount = 0;
  std::vector<IndexChance> indexes;
};

class ObstacleLevelIndexes {
 public:
  // Kinds: the order of the obstacle templates and of their pools.
  static constexpr int I_PICK_UP = 0;  ///< the score gate, never drawn from the table
  static constexpr int I_MOVING_LOGS = 1;
  static constexpr int I_MOVING_SAWS = 2;
  static constexpr int I_SLIDING = 3;
  static constexpr int I_SWING = 4;
  static constexpr int I_THROW_ARROWS = 5;
  static constexpr int I_THROW_STARS = 6;

  /// Draws are integers in [kDrawMin, kDrawEnd).
  static constexpr int kDrawMin = 0;
  static constexpr int kDrawEnd = 100;

  /// Builds the game's table: one level that applies from the first group on.
  ObstacleLevelIndexes();

  /// Levels ordered by rising scoreCount.
  std::vector<ObjectIndexes> indexes;

  int Length() const { return static_cast<int>(indexes.size()); }
  ObjectIndexes& operator[](int level) { return indexes.at(static_cast<std::size_t>(level)); }
  const ObjectIndexes& operator[](int level) const { return indexes.at(static_cast<std::size_t>(level)); }

  /// The level that applies when `totalObstacles` groups have been counted: level k applies
  /// while its scoreCount < totalObstacles <= the scoreCount of level k + 1; counts up to the
  /// second level's scoreCount get the first level, counts past the last level's get the last.
  /// An empty table gives an empty level. The reference lives as long as the table is unchanged.
  const ObjectIndexes& GetNextObjectsSet(int totalObstacles) const;

  /// A kind drawn from the level that applies at `totalObstacles` (the shared generator).
  int GetIndex(int totalObstacles) const;
  /// The kind that `draw` selects in `level`. A draw that no range holds (a table with gaps)
  /// gives the level's last kind, and an empty level gives moving logs, so the caller always
  /// gets a kind it has a pool for.
  static int IndexForDraw(const ObjectIndexes& level, int draw);
};

}  // namespace glint
