#pragma once
// The stretchy creature: a head and a tail joined by a band. While the pointer is held the
// head climbs and the band stretches; on release the tail is pulled up to the head with a
// speed that grows every physics step. The band is a two-point textured line and one capsule
// trigger on the head covers the whole band. The component raises movement and contact
// events; scoring and losing are decided by its listeners.
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/MulticastAction.h"

namespace glint {

class CapsuleCollider2D;
class LineRenderer;
class SpriteRenderer;
struct Sprite;

class PlayerController2D : public ComponentT<PlayerController2D> {
 public:
  // Layers that tell kinds of object apart, used across the game.
  static constexpr int LAYER_SCORE = 9;
  static constexpr int LAYER_OBSTACLE = 10;
  static constexpr int LAYER_PLAYER = 11;
  static constexpr int LAYER_CREDIT = 12;
  /// Climb speed of the head, world units per second.
  static constexpr float kMoveSpeed = 14.0f;
  /// Tail speed at the first step of a retraction, world units per second.
  static constexpr float retractStartSpeed = 10.0f;
  /// Added to the tail speed after every physics step of a retraction.
  static constexpr float retractAccel = 3.0f;
  /// How far the band reaches past each end beyond half the body sprite, world units.
  static constexpr float kBandEndPad = 0.05f;

  // ---- scene-configured ----
  GameObject* headContainer = nullptr;  ///< the head's visuals; shown with the creature
  SpriteRenderer* headSpriteRenderer = nullptr;
  SpriteRenderer* tailSpriteRenderer = nullptr;
  std::vector<SpriteRenderer*> headExtraSpritesRenderer;
  CapsuleCollider2D* capsuleCollider2D = nullptr;  ///< on the head object
  LineRenderer* lineRenderer = nullptr;            ///< the band
  GameObject* headObj = nullptr;
  GameObject* tailObj = nullptr;
  GameObject* movingDot = nullptr;  ///< its active state is Show

  /// Single handler called with the obstacle touched (installed by the game controller).
  std::function<void(GameObject*)> gameOverAction;
  MulticastAction<GameObject*> onPlayerScoreHit;
  MulticastAction<GameObject*> onPlayerCreditHit;
  /// (distance moved this step, just came to rest, caused by the player).
  MulticastAction<float, bool, bool> onPlayerMoveChange;

  Vec2 startColliderSize;
  Vec2 startColliderOffset;
  float retractSpeed = retractStartSpeed;  ///< current tail speed, units per second
  float bodyHeight = 0;                    ///< world length of the body sprite

  // ---- appearance ----
  void SetHeadSprite(Sprite* sprite);
  void SetTailSprite(Sprite* sprite);
  void SetBodyTexture(Sprite* sprite);
  void SetHeadExtra(int index, Sprite* sprite);
  void ClearExtras();
  bool Show() const;
  void SetShow(bool show);

  // ---- motion ----
  bool IsPaused() const { return isPaused; }
  void SetIsPaused(bool paused) { isPaused = paused; }
  void StopPlayer() { isPaused = true; }
  void StartPlayer() { isPaused = false; }
  bool PlayerActivated() const { return playerActivated_; }
  void SetPlayerActivated(bool activated) { playerActivated_ = activated; }
  /// Head and tail both at `position`, at rest with zero length.
  void SetPosition(Vec3 position);
  void ResetRetractSpeed() { retractSpeed = retractStartSpeed; }
  /// Re-lays the band and the capsule from the current head and tail.
  void UpdateLine();

  // ---- contact reports ----
  void CheckCollision(GameObject* other);
  void PointHit(GameObject* other);
  void CreditHit(GameObject* other);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void VisitReferences(ReferenceVisitor& visit) override;

  bool isPaused = false;  ///< input is ignored while set

 private:
  void RaiseHead(float distance);
  bool playerActivated_ = false;
};

}  // namespace glint
