#pragma once
// The lava that rises from below when the creature rests too long. While its object is active
// it climbs at a constant speed from the bottom edge of the view; the game controller decides
// when it is shown, paused and switched off. Its trigger sits on the obstacle layer, so
// touching it ends the run.
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace glint {

class BottomHazard : public ComponentT<BottomHazard> {
 public:
  static constexpr float kDefaultMovementSpeed = 2.0f;

  /// Rising speed, world units per second of game time.
  float movementSpeed = kDefaultMovementSpeed;
  /// Markers riding with the camera at the view's corners; the bottom-left one's height is
  /// where the hazard starts each time it is shown. When no bottom-left marker is set, the
  /// main camera's bottom edge is used instead.
  GameObject* bottomLeftTrans = nullptr;
  GameObject* topRightTrans = nullptr;

  /// While set the hazard holds its height.
  bool IsPaused() const { return isPaused_; }
  void SetIsPaused(bool paused) { isPaused_ = paused; }

  /// World x and y of the markers (zero when a marker is missing).
  Vec2 BottomLeft() const;
  Vec2 TopRight() const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitReferences(ReferenceVisitor& visit) override;

  /// Name of the rising routine, for callers that stop it by name.
  static constexpr const char* kMoveUpRoutine = "MoveUpCorotine";

 private:
  Routine MoveUpCorotine();
  /// Height of the view's bottom edge as the hazard starts.
  float StartHeight() const;

  bool isPaused_ = false;
};

}  // namespace glint
