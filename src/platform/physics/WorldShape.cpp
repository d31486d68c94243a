/*
 * Places collider shapes in the world and computes the axis-aligned boxes around them. Box corners
 * go through the transform one by one, while circles and capsules keep their kind and take a
 * radius from the transform's axis lengths. The variant overloads dispatch to the one for the
 * shape held.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace glint::physics {

namespace {

Vec2 Magnitude(Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

// Unit vector along v, or zero when v has no length (an axis scaled to nothing).
Vec2 Direction(Vec2 v, float length) { return length > 0.0f ? v / length : Vec2{}; }

}  // namespace

WorldQuad ToWorld(const BoxShape& box, const Affine& transform) {
  const Vec2 half = box.size * 0.5f;
  const Vec2 c = box.offset;
  return {{transform.Apply({c.x - half.x, c.y - half.y}),
           transform.Apply({c.x + half.x, c.y - half.y}),
           transform.Apply({c.x + half.x, c.y + half.y}),
           transform.Apply({c.x - half.x, c.y + half.y})}};
}

WorldCircle ToWorld(const CircleShape& circle, const Affine& transform) {
  const float scale = std::max(Length(transform.xAxis()), Length(transform.yAxis()));
  return {transform.Apply(circle.offset), std::fabs(circle.radius) * scale};
}

WorldCapsule ToWorld(const CapsuleShape& capsule, const Affine& transform) {
  const float xLength = Length(transform.xAxis());
  const float yLength = Length(transform.yAxis());
  // Without this a negative size would give a negative radius.
  const Vec2 size = Magnitude(capsule.size);
  const Vec2 worldSize{size.x * xLength, size.y * yLength};

  const bool vertical = capsule.direction == CapsuleDirection::Vertical;
  const float across = vertical ? worldSize.x : worldSize.y;
  const float along = vertical ? worldSize.y : worldSize.x;
  const Vec2 spine =
      vertical ? Direction(transform.yAxis(), yLength) : Direction(transform.xAxis(), xLength);

  // With unit axes, a vertical size of 2 by 6 gives radius 1 and halfSpine 2, so the caps end 3
  // from the centre; 6 by 2 gives radius 3 and halfSpine 0, a circle.
  const float radius = across * 0.5f;
  // Shorter than wide: nothing is left between the caps and the capsule is a circle.
  const float halfSpine = std::max(0.0f, along * 0.5f - radius);
  const Vec2 center = transform.Apply(capsule.offset);
  return {center - spine * halfSpine, center + spine * halfSpine, radius};
}

WorldShape ToWorld(const ColliderShape& shape, const Affine& transform) {
  // The overloads return different types, so the lambda names WorldShape as the one result type
  // std::visit requires.
  return std::visit([&](const auto& s) -> WorldShape { return ToWorld(s, transform); }, shape);
}

Aabb BoundsOf(const WorldQuad& quad) {
  // Starts at a corner, not at zero, so that the box does not stretch to the origin.
  Aabb box{quad.corners[0], quad.corners[0]};
  for (const Vec2& p : quad.corners) {
    box.min = Min(box.min, p);
    box.max = Max(box.max, p);
  }
  return box;
}

Aabb BoundsOf(const WorldCircle& circle) {
  const Vec2 r{circle.radius, circle.radius};
  return {circle.center - r, circle.center + r};
}

Aabb BoundsOf(const WorldCapsule& capsule) {
  const Vec2 r{capsule.radius, capsule.radius};
  return {Min(capsule.a, capsule.b) - r, Max(capsule.a, capsule.b) + r};
}

Aabb BoundsOf(const WorldShape& shape) {
  return std::visit([](const auto& s) { return BoundsOf(s); }, shape);
}

}  // namespace glint::physics
