#pragma once
// The pieces the game scene is built from (the creature). Each builder makes its objects
// under `parent` (inactive while the scene is assembled) with their configured values.
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace glint {

class PlayerController2D;

/// Scene values of the creature.
struct PlayerLook {
  static constexpr float kBandWidth = 0.9f;       ///< band width, also the capsule's width
  static constexpr int kBodySortingOrder = 20;    ///< band; head and tail draw above it
  static constexpr int kHeadSortingOrder = 22;
  static constexpr int kTailSortingOrder = 21;
  static constexpr int kExtraSortingOrder = 23;
  static constexpr float kExtraHeight = 0.36f;    ///< head extra's foot above the head sprite's centre
};

/// The creature with its head at `start`.
PlayerController2D* BuildPlayer(Scene& scene, GameObject* parent, Vec3 start);

}  // namespace glint
