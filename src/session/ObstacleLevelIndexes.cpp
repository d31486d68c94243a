/*
 * Chooses the kind of the next obstacle group: the group count picks a level, and a random draw
 * picks the first of that level's ranges that holds it.
 */
#include "session/ObstacleLevelIndexes.h"

#include "platform/core/Random.h"

namespace glint {

ObstacleLevelIndexes::ObstacleLevelIndexes() {
  // Percent ranges over the draw 0..99; neighbours share a boundary, which the earlier entry
  // takes. Logs 6, saws 5, slides 25, arrows 20, stars 15, swings 29.
  indexes.emplace_back(0, std::vector<IndexChance>{
                              {I_MOVING_LOGS, 0, 5},
                              {I_MOVING_SAWS, 5, 10},
                              {I_SLIDING, 10, 35},
                              {I_THROW_ARROWS, 35, 55},
                              {I_THROW_STARS, 55, 70},
                              {I_SWING, 70, 100},
                          });
}

const ObjectIndexes& ObstacleLevelIndexes::GetNextObjectsSet(int totalObstacles) const {
  // Static, so the reference returned for an empty table stays valid after the call.
  static const ObjectIndexes kNoLevel;
  if (indexes.empty()) return kNoLevel;
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    // With levels at 0, 10 and 20, a count of 10 stops at i = 1 and gives level 0; a count of 11
    // stops at i = 2 and gives level 1.
    if (indexes[i].scoreCount >= totalObstacles) return indexes[i == 0 ? 0 : i - 1];
  }
  return indexes.back();
}

int ObstacleLevelIndexes::GetIndex(int totalObstacles) const {
  const ObjectIndexes& level = GetNextObjectsSet(totalObstacles);
  return IndexForDraw(level, Random::Range(kDrawMin, kDrawEnd));
}

int ObstacleLevelIndexes::IndexForDraw(const ObjectIndexes& level, int draw) {
  for (const IndexChance& chance : level.indexes) {
    if (chance.Selects(draw)) return chance.index;
  }
  return level.indexes.empty() ? I_MOVING_LOGS : level.indexes.back().index;
}

}  // namespace glint
