/*
 * Runs the pick-up float as a coroutine that recomputes position and alpha from elapsed clock time
 * once per frame, so the frame rate changes the smoothness but not the duration.
 */
#include "session/AnimUtils.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace glint {

Routine AnimUtils::AnimatePickUpCoroutine(SpriteRenderer* renderer, Vec3 startVector, Vec3 endVector,
                                          std::function<void()> endAction, float moveAnimTime) {
  if (!renderer) co_return;
  GameObject& object = renderer->gameObject();
  const double startTime = scene().clock().Time();
  const Color color = renderer->color;
  for (;;) {
    const float t = static_cast<float>(scene().clock().Time() - startTime);
    // Strictly greater, so a duration of 0 still shows one frame at f = 1 before ending.
    if (t > moveAnimTime) {
      object.SetPosition(endVector);
      if (endAction) endAction();
      co_return;
    }
    const float f = moveAnimTime > 0 ? t / moveAnimTime : 1;
    object.SetPosition({Lerp(startVector.x, endVector.x, f), Lerp(startVector.y, endVector.y, f), 0});
    // Alpha starts at 1 whatever the sprite had; halfway it is 0.55.
    renderer->color = {color.r, color.g, color.b, Lerp(1.0f, kPickUpEndAlpha, f)};
    co_await NextFrame{};
  }
}

}  // namespace glint
