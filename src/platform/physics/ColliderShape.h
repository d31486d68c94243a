#pragma once

#include <cstdint>
#include <variant>

#include "platform/physics/Vec2.h"

namespace glint::physics {

// Collider shapes as a collider component describes them, in the local space of the scene object
// that carries it (local units; the object's world transform maps them into the world).
// Sizes and radii are taken by magnitude, so a negative value cannot turn a shape inside out.

/// A rectangle centred on offset, size = full width and height along the local axes.
struct BoxShape {
  Vec2 offset{};
  Vec2 size{1.0f, 1.0f};
};

/// A disc centred on offset.
struct CircleShape {
  Vec2 offset{};
  float radius = 0.5f;
};

enum class CapsuleDirection : std::uint8_t { Vertical, Horizontal };

/// A stadium centred on offset, size = full width and height of its bounding rectangle.
/// Vertical: the caps have radius size.x / 2 and the whole shape is size.y tall, so the straight
/// part is size.y - size.x long. When size.y <= size.x the straight part vanishes and the capsule
/// is a circle of radius size.x / 2 (it never gets shorter than it is wide).
/// Horizontal is the same with the axes exchanged: radius size.y / 2, length size.x.
struct CapsuleShape {
  Vec2 offset{};
  Vec2 size{0.5f, 1.0f};
  CapsuleDirection direction = CapsuleDirection::Vertical;
};

using ColliderShape = std::variant<BoxShape, CircleShape, CapsuleShape>;

}  // namespace glint::physics
