#include "platform/physics/Overlap.h"

#include <algorithm>

namespace glint::physics {

namespace {

constexpr int kQuadCorners = 4;

// Which side of the line a-b the point c lies on: > 0 left, < 0 right, 0 on the line.
float Orientation(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - a); }

// Whether c, known to be on the line a-b, lies within the segment's extent.
bool WithinSegmentBox(Vec2 a, Vec2 b, Vec2 c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

// Sign-based crossing test: exact for the values it is given, touching included.
bool SegmentsIntersect(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1) {
  const float d1 = Orientation(q0, q1, p0);
  const float d2 = Orientation(q0, q1, p1);
  const float d3 = Orientation(p0, p1, q0);
  const float d4 = Orientation(p0, p1, q1);
  if (((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
      ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f))) {
    return true;
  }
  return (d1 == 0.0f && WithinSegmentBox(q0, q1, p0)) ||
         (d2 == 0.0f && WithinSegmentBox(q0, q1, p1)) ||
         (d3 == 0.0f && WithinSegmentBox(p0, p1, q0)) ||
         (d4 == 0.0f && WithinSegmentBox(p0, p1, q1));
}

struct Interval {
  float min;
  float max;
};

Interval Project(const WorldQuad& quad, Vec2 axis) {
  Interval s{Dot(quad.corners[0], axis), Dot(quad.corners[0], axis)};
  for (int i = 1; i < kQuadCorners; ++i) {
    const float d = Dot(quad.corners[i], axis);
    s.min = std::min(s.min, d);
    s.max = std::max(s.max, d);
  }
  return s;
}

// A quad is a parallelogram, so two adjacent edges give every separating direction it has.
bool SeparatedAlongEdgesOf(const WorldQuad& edges, const WorldQuad& p, const WorldQuad& q) {
  for (int i = 0; i < 2; ++i) {
    const Vec2 axis = Perp(edges.corners[i + 1] - edges.corners[i]);
    const Interval a = Project(p, axis);
    const Interval b = Project(q, axis);
    if (a.max < b.min || b.max < a.min) return true;
  }
  return false;
}

// Squared distance from the segment a-b to the nearest edge of the quad.
float EdgeDistanceSquared(const WorldQuad& quad, Vec2 a, Vec2 b) {
  float best = SegmentDistanceSquared(a, b, quad.corners[kQuadCorners - 1], quad.corners[0]);
  for (int i = 0; i + 1 < kQuadCorners; ++i) {
    best = std::min(best, SegmentDistanceSquared(a, b, quad.corners[i], quad.corners[i + 1]));
  }
  return best;
}

}  // namespace

float DistanceSquared(Vec2 point, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = LengthSquared(ab);
  if (lengthSquared <= 0.0f) return LengthSquared(point - a);
  const float t = std::clamp(Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
  return LengthSquared(point - (a + ab * t));
}

float SegmentDistanceSquared(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1) {
  if (SegmentsIntersect(p0, p1, q0, q1)) return 0.0f;
  // Segments in the plane that do not meet are nearest at an end of one of them.
  return std::min(std::min(DistanceSquared(p0, q0, q1), DistanceSquared(p1, q0, q1)),
                  std::min(DistanceSquared(q0, p0, p1), DistanceSquared(q1, p0, p1)));
}

bool Contains(const WorldQuad& quad, Vec2 point) {
  // A flattened quad has no inside; its outline is handled by the edge distance tests.
  if (Cross(quad.corners[1] - quad.corners[0], quad.corners[3] - quad.corners[0]) == 0.0f) {
    return false;
  }
  bool anyLeft = false;
  bool anyRight = false;
  for (int i = 0; i < kQuadCorners; ++i) {
    const float side = Orientation(quad.corners[i], quad.corners[(i + 1) % kQuadCorners], point);
    anyLeft = anyLeft || side > 0.0f;
    anyRight = anyRight || side < 0.0f;
  }
  // Either winding: inside means never on both sides of the outline.
  return !(anyLeft && anyRight);
}

bool Overlap(const WorldQuad& p, const WorldQuad& q) {
  if (SeparatedAlongEdgesOf(p, p, q) || SeparatedAlongEdgesOf(q, p, q)) return false;
  // Two flattened quads can leave every edge normal at zero; decide those on their outlines.
  const bool pFlat = Cross(p.corners[1] - p.corners[0], p.corners[3] - p.corners[0]) == 0.0f;
  const bool qFlat = Cross(q.corners[1] - q.corners[0], q.corners[3] - q.corners[0]) == 0.0f;
  if (pFlat && qFlat) {
    for (int i = 0; i < kQuadCorners; ++i) {
      if (EdgeDistanceSquared(q, p.corners[i], p.corners[(i + 1) % kQuadCorners]) == 0.0f) {
        return true;
      }
    }
    return false;
  }
  return true;
}

bool Overlap(const WorldQuad& quad, const WorldCircle& circle) {
  if (Contains(quad, circle.center)) return true;
  const float reachSquared = circle.radius * circle.radius;
  for (int i = 0; i < kQuadCorners; ++i) {
    const Vec2 from = quad.corners[i];
    const Vec2 to = quad.corners[(i + 1) % kQuadCorners];
    if (DistanceSquared(circle.center, from, to) <= reachSquared) return true;
  }
  return false;
}

bool Overlap(const WorldQuad& quad, const WorldCapsule& capsule) {
  // A spine wholly inside the quad meets no edge, so test one end for containment too.
  return Contains(quad, capsule.a) ||
         EdgeDistanceSquared(quad, capsule.a, capsule.b) <= capsule.radius * capsule.radius;
}

bool Overlap(const WorldCircle& p, const WorldCircle& q) {
  const float reach = p.radius + q.radius;
  return LengthSquared(p.center - q.center) <= reach * reach;
}

bool Overlap(const WorldCircle& circle, const WorldCapsule& capsule) {
  const float reach = circle.radius + capsule.radius;
  return DistanceSquared(circle.center, capsule.a, capsule.b) <= reach * reach;
}

bool Overlap(const WorldCapsule& p, const WorldCapsule& q) {
  const float reach = p.radius + q.radius;
  return SegmentDistanceSquared(p.a, p.b, q.a, q.b) <= reach * reach;
}

bool Overlap(const WorldShape& p, const WorldShape& q) {
  return std::visit([](const auto& a, const auto& b) { return Overlap(a, b); }, p, q);
}

}  // namespace glint::physics
