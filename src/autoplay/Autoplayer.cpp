#include "autoplay/Autoplayer.h"

#include <algorithm>

#include "obstacles/ObstacleProperties.h"
#include "platform/colliders/Collider2D.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/WorldShape.h"
#include "player/PlayerController2D.h"
#include "session/BottomHazard.h"
#include "session/GameController.h"

namespace glint {

namespace {
// Names of the obstacle kinds by template index (0 is the score gate).
constexpr const char* kKindNames[] = {"gate", "logs", "saws", "slides", "swings", "arrows", "stars"};
// How far around the creature a loss looks for what it touched: the field takes one more
// step after the contact before it freezes.
constexpr float kLossSearchPad = 0.6f;
// The forecast covers this much below the tail and above the highest head a plan can reach.
constexpr float kForecastPad = 3.0f;
// Kept between the planned head and the height where the next group may appear.
constexpr float kCeilingPad = 0.6f;
}  // namespace

Autoplayer::Autoplayer(Scene& scene) : scene_(scene) {
  if (GameObject* o = scene.Find("GameController")) controller_ = o->GetComponent<GameController>();
  if (controller_) player_ = controller_->player;
}

void Autoplayer::Drive(HostInput& input, Vec2i screen, const Locator& locate) {
  if (!Ready()) return;
  if (backCooldown_ > 0) --backCooldown_;
  // A press on a control lasts one frame, as a tap does.
  if (releasePending_) {
    releasePending_ = false;
    input.pointerHeld = false;
    cooldown_ = kClickCooldownFrames;
    return;
  }
  if (cooldown_ > 0) --cooldown_;
  auto press = [&](const char* name) {
    const std::optional<Vec2> at = locate(name);
    if (!at) return false;
    if (cooldown_ == 0) {
      input.pointerPosition = *at;
      input.pointerHeld = true;
      releasePending_ = true;
    } else {
      input.pointerHeld = false;
    }
    return true;
  };
  if (press(kContinueControl)) return;
  if (locate(kPlayControl)) {
    if (inRun_) {
      inRun_ = false;
      ++runsFinished_;
    }
    press(kPlayControl);
    return;
  }
  if (press(kResumeControl)) return;
  const bool hud = locate(kPauseControl).has_value();
  if (hud && player_->Show()) {
    inRun_ = true;
    input.pointerPosition = {kHoldX * static_cast<float>(screen.x), kHoldY * static_cast<float>(screen.y)};
    input.pointerHeld = !player_->IsPaused() && Climb();
    return;
  }
  input.pointerHeld = false;
  // The creature moves on its own with no score on screen: the first-play tutorial. Back
  // leaves it and starts the run.
  if (!hud && player_->Show() && player_->IsPaused() && backCooldown_ == 0) {
    input.backPressed = true;
    backCooldown_ = kBackCooldownFrames;
  }
}

bool Autoplayer::Climb() {
  const PlayerController2D& p = *player_;
  if (!p.headObj || !p.tailObj || !p.capsuleCollider2D) return false;
  if (giveUpAfter_ > 0 && controller_->Score() >= giveUpAfter_) return true;
  CreatureState now;
  now.head = p.headObj->position().y;
  now.tail = p.tailObj->position().y;
  now.retractSpeed = p.retractSpeed;
  now.active = p.PlayerActivated();
  const physics::Aabb box = physics::BoundsOf(
      physics::ToWorld(p.capsuleCollider2D->LocalShape(), p.capsuleCollider2D->gameObject().localToWorld()));
  ClimbPlannerSettings settings;
  settings.dt = static_cast<float>(scene_.clock().FixedDeltaTime());
  settings.climbSpeed = PlayerController2D::kMoveSpeed;
  settings.retractStart = PlayerController2D::retractStartSpeed;
  settings.retractAccel = PlayerController2D::retractAccel;
  settings.below = std::max(0.0f, now.tail - box.min.y);
  settings.above = std::max(0.0f, box.max.y - now.head);
  // Everything below the next free height is already in the field; above it a group may
  // appear at any step, so plans stay below it.
  settings.ceiling = controller_->lastHeight - settings.above - kCeilingPad;
  planner_ = ClimbPlanner(settings);
  const float reach = settings.climbSpeed * settings.dt * kLookAheadSteps;
  forecast_.Build(scene_, *controller_, box.min.x, box.max.x, now.tail - settings.below - kForecastPad,
                  now.head + reach + settings.above + kForecastPad, kLookAheadSteps, settings.dt);
  return planner_.Decide(now, forecast_);
}

void Autoplayer::Observe() {
  if (!Ready()) return;
  const bool shown = player_->Show();
  if (creatureShown_ && !shown && inRun_ && controller_->GameOver() && !controller_->isTutorial) {
    lastLossKind_ = WhatWasHit();
    Trace::Instance().Emit("autoplay_loss").Field("kind", lastLossKind_).Field("score", controller_->Score());
  }
  creatureShown_ = shown;
}

std::string Autoplayer::WhatWasHit() const {
  const CapsuleCollider2D* capsule = player_->capsuleCollider2D;
  if (!capsule) return "unknown";
  physics::WorldShape creature =
      physics::ToWorld(capsule->LocalShape(), capsule->gameObject().localToWorld());
  if (auto* c = std::get_if<physics::WorldCapsule>(&creature)) c->radius += kLossSearchPad;
  for (Component* comp : scene_.ActiveFamily(ComponentFamily::Collider)) {
    auto* c = static_cast<Collider2D*>(comp);
    if (c->gameObject().layer() != PlayerController2D::LAYER_OBSTACLE) continue;
    if (!physics::Overlap(creature, physics::ToWorld(c->LocalShape(), c->gameObject().localToWorld()))) continue;
    for (GameObject* o = &c->gameObject(); o; o = o->parent()) {
      if (o->GetComponent<BottomHazard>()) return "lava";
      if (auto* group = o->GetComponent<ObstacleProperties>()) {
        const int kind = group->SpawnIndex();
        if (kind >= 0 && kind < static_cast<int>(std::size(kKindNames))) return kKindNames[kind];
      }
    }
  }
  return "unknown";
}

}  // namespace glint
