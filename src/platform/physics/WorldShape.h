#pragma once

#include <array>
#include <variant>

#include "platform/Affine.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Vec2.h"

namespace glint::physics {

// Collider shapes placed in the world (world units), ready for the overlap tests.

/// A box after its transform: a parallelogram (a rectangle unless the transform shears).
/// Corners go round the outline in order; the winding is clockwise when the transform mirrors.
struct WorldQuad {
  std::array<Vec2, 4> corners{};
};

struct WorldCircle {
  Vec2 center{};
  float radius = 0.0f;
};

/// Every point within radius of the segment from a to b (a == b for a capsule that is a circle).
struct WorldCapsule {
  Vec2 a{};
  Vec2 b{};
  float radius = 0.0f;
};

using WorldShape = std::variant<WorldQuad, WorldCircle, WorldCapsule>;

/// Axis-aligned bounds in world units; min <= max on both axes for any shape built here.
struct Aabb {
  Vec2 min{};
  Vec2 max{};
};

/// Boundaries count: boxes that share an edge or a corner overlap.
constexpr bool Overlaps(const Aabb& p, const Aabb& q) {
  return p.min.x <= q.max.x && q.min.x <= p.max.x && p.min.y <= q.max.y && q.min.y <= p.max.y;
}

/// The four corners are transformed, so the quad is exact under rotation, mirroring,
/// non-uniform scale and shear.
WorldQuad ToWorld(const BoxShape& box, const Affine& transform);

/// Centre transformed; radius scaled by the longer of the two axis lengths, so under
/// non-uniform scale the circle covers the stretched disc (an ellipse) rather than cutting it.
WorldCircle ToWorld(const CircleShape& circle, const Affine& transform);

/// The size is scaled by the axis lengths (size.x by |xAxis|, size.y by |yAxis|); the radius comes
/// from the axis across the capsule and the segment lies along the transformed direction axis,
/// centred on the transformed offset. Under shear the result stays a true stadium whose spine
/// follows the direction axis.
WorldCapsule ToWorld(const CapsuleShape& capsule, const Affine& transform);

WorldShape ToWorld(const ColliderShape& shape, const Affine& transform);

Aabb BoundsOf(const WorldQuad& quad);
Aabb BoundsOf(const WorldCircle& circle);
Aabb BoundsOf(const WorldCapsule& capsule);
Aabb BoundsOf(const WorldShape& shape);

}  // namespace glint::physics
