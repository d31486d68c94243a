#include "session/ObjectFollow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace glint {

void ObjectFollow::Start() {
  if (!target) return;
  offset = gameObject().position() - target->position();
  offset.y = topOffset;
}

void ObjectFollow::FixedUpdate() {
  if (!target) return;
  const Vec3 desired = target->position() + offset;
  const Vec3 current = gameObject().position();
  // The rig never moves down, nor sideways on its own.
  if (desired.y <= current.y) return;
  const float t = smoothing * static_cast<float>(scene().clock().FixedDeltaTime());
  gameObject().SetPosition(Lerp(current, desired, t));
}

}  // namespace glint
