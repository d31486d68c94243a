#pragma once
// Builds the obstacle templates the game controller pools: the groups (index 0 the score gate,
// then the kinds in the order of ObstacleLevelIndexes) and the element templates the groups
// build their moving parts from.
#include <vector>

#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace glint {

struct ObstacleTemplates {
  std::vector<GameObject*> obstaclePrefabs;        ///< [0] score gate, [1..6] the kinds
  std::vector<GameObject*> multipleHeightPrefabs;  ///< element templates, in element-index order
  std::vector<GameObject*> tutorialObjectsPrefab;  ///< the tutorial's groups (may be empty)
};

ObstacleTemplates BuildObstacleTemplates(Scene& scene, Resources& resources);

}  // namespace glint
