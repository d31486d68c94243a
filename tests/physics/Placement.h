#pragma once

#include "platform/physics/WorldShape.h"

namespace glint::physics::testing {

// A collider shape on an object at position, turned by degrees and scaled: the usual way the
// tests put a shape into the world.
inline WorldShape Place(const ColliderShape& shape, Vec2 position, float degrees = 0.0f,
                        Vec2 scale = {1.0f, 1.0f}) {
  return ToWorld(shape, Affine::Trs(position, degrees, scale));
}

inline CapsuleShape VerticalCapsule(Vec2 size) { return {{}, size, CapsuleDirection::Vertical}; }
inline CapsuleShape HorizontalCapsule(Vec2 size) {
  return {{}, size, CapsuleDirection::Horizontal};
}

}  // namespace glint::physics::testing
