#pragma once

#include <cstdint>
#include <vector>

#include "platform/Affine.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMatrix.h"

namespace glint::physics::bench {

/// One collider on its own object, swaying and turning inside the play area.
struct MovingBody {
  ColliderShape shape;
  int layer = 0;
  Vec2 center;     // middle of the sway, world units
  Vec2 amplitude;  // world units
  Vec2 phase;      // radians
  int swaysPerPeriod = 1;
  int turnsPerPeriod = 0;  // signed: negative turns clockwise
  float startDegrees = 0.0f;
  Vec2 scale{1.0f, 1.0f};  // some mirrored, some stretched

  Vec2 position;  // as of the last Advance
  float degrees = 0.0f;

  Affine Transform() const {
    return Affine::Trs(position, degrees, scale);
  }
};

/// The scene both trigger passes are measured on: a seeded mix of boxes, circles and capsules
/// swaying about a column as wide as the game's view, on the game's layers. The column grows
/// taller with the number of shapes, kShapesPerView to every view's height, so a larger scene
/// is a longer climb at the same crowding, not a more crowded view.
/// Every motion repeats after kPeriodSteps steps exactly, so once a pass has run one period it
/// has met every configuration the scene will ever show it (its buffers are at their peak).
struct MovingScene {
  static constexpr float kWidth = 18.0f;
  static constexpr float kViewHeight = 32.0f;
  static constexpr int kShapesPerView = 300;
  static constexpr float kStepSeconds = 0.02f;
  static constexpr int kPeriodSteps = 500;

  std::vector<MovingBody> bodies;
  LayerMatrix layers;
  int step = 0;

  static MovingScene Build(int count, std::uint32_t seed);

  /// The height of the column that holds count shapes.
  static float HeightFor(int count);

  /// Moves every body to the next physics step. Allocates nothing.
  void Advance();
};

}  // namespace glint::physics::bench
