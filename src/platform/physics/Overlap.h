#pragma once

#include "platform/physics/WorldShape.h"

namespace glint::physics {

// Exact overlap tests between world shapes. Shapes that only touch, at a single point or along an
// edge, overlap: every comparison is inclusive. The tests are symmetric in their arguments.
// A shape squashed to zero area (a zero scale) is treated as the segment or point it became.

bool Overlap(const WorldQuad& p, const WorldQuad& q);
bool Overlap(const WorldQuad& quad, const WorldCircle& circle);
bool Overlap(const WorldQuad& quad, const WorldCapsule& capsule);
bool Overlap(const WorldCircle& p, const WorldCircle& q);
bool Overlap(const WorldCircle& circle, const WorldCapsule& capsule);
bool Overlap(const WorldCapsule& p, const WorldCapsule& q);

inline bool Overlap(const WorldCircle& circle, const WorldQuad& quad) {
  return Overlap(quad, circle);
}
inline bool Overlap(const WorldCapsule& capsule, const WorldQuad& quad) {
  return Overlap(quad, capsule);
}
inline bool Overlap(const WorldCapsule& capsule, const WorldCircle& circle) {
  return Overlap(circle, capsule);
}

bool Overlap(const WorldShape& p, const WorldShape& q);

/// Squared distance from point to the segment a-b (a == b is a point). World units squared.
float DistanceSquared(Vec2 point, Vec2 a, Vec2 b);

/// Squared distance between segments p0-p1 and q0-q1: zero when they cross or touch.
float SegmentDistanceSquared(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1);

/// Whether point lies inside the quad or on its outline.
bool Contains(const WorldQuad& quad, Vec2 point);

}  // namespace glint::physics
