#include "session/BottomHazard.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace glint {

Vec2 BottomHazard::BottomLeft() const {
  return bottomLeftTrans ? bottomLeftTrans->position().xy() : Vec2{};
}

Vec2 BottomHazard::TopRight() const {
  return topRightTrans ? topRightTrans->position().xy() : Vec2{};
}

float BottomHazard::StartHeight() const {
  if (bottomLeftTrans && !bottomLeftTrans->destroyed()) return BottomLeft().y;
  // Without a marker the view's edge still is where the hazard belongs: starting anywhere
  // else would either hide it below the view (and the out-of-view check would switch it off
  // at once) or drop it onto the creature.
  if (const Camera* camera = Camera::main()) return camera->ViewportToWorldPoint({0, 0, 0}).y;
  return gameObject().position().y;
}

void BottomHazard::OnEnable() {
  const Vec3 p = gameObject().position();
  gameObject().SetPosition({p.x, StartHeight(), p.z});
  StartCoroutine(MoveUpCorotine(), kMoveUpRoutine);
}

void BottomHazard::OnDisable() { StopAllCoroutines(); }

void BottomHazard::VisitReferences(ReferenceVisitor& visit) {
  visit(bottomLeftTrans);
  visit(topRightTrans);
}

Routine BottomHazard::MoveUpCorotine() {
  for (;;) {
    co_await NextFrame{};
    if (isPaused_) continue;
    const float rise = movementSpeed * static_cast<float>(scene().clock().DeltaTime());
    const Vec3 p = gameObject().position();
    gameObject().SetPosition({p.x, p.y + rise, p.z});
  }
}

}  // namespace glint
