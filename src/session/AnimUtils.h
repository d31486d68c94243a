#pragma once
// Host of the credit pick-up animations, so that all of them can be stopped at once.
#include <functional>

#include "platform/Math.h"
#include "platform/core/Component.h"

namespace glint {

class SpriteRenderer;

class AnimUtils : public ComponentT<AnimUtils> {
 public:
  /// Lowest alpha the pick-up fades to.
  static constexpr float kPickUpEndAlpha = 0.1f;

  /// Floats the renderer's object from `startVector` to `endVector` over `moveAnimTime`
  /// seconds while fading it, then places it at the end and calls `endAction` once. Start it
  /// with StartCoroutine on this component; stopping it leaves the object where it is.
  Routine AnimatePickUpCoroutine(SpriteRenderer* renderer, Vec3 startVector, Vec3 endVector,
                                 std::function<void()> endAction, float moveAnimTime);
};

}  // namespace glint
