#pragma once
// The mapping the gradient effects share: a position in a rectangle to gradient coordinates
// (u along the gradient's direction, v across it), the rectangle filling the unit square when
// the direction is (1, 0). Also the unclamped colour blend the corner gradients use.
#include "platform/Math.h"

namespace glint {

/// (u, v) of `position` for the rectangle `rect` and the direction `dir` = (cos, sin).
inline Vec2 LocalPositionMatrix(const Rect& rect, Vec2 dir, Vec2 position) {
  const float c = dir.x, s = dir.y;
  const float ax = rect.x / rect.width + 0.5f;
  const float ay = rect.y / rect.height + 0.5f;
  const float u = (c / rect.width) * position.x - (s / rect.height) * position.y - (ax * c - ay * s - 0.5f);
  const float v = (s / rect.width) * position.x + (c / rect.height) * position.y - (ax * s + ay * c - 0.5f);
  return {u, v};
}

inline Color LerpColorUnclamped(Color a, Color b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}

/// The corner blend at (u, v): bottom edge from bottom-left to bottom-right, top edge from
/// top-left to top-right, then between the two edges.
inline Color CornersBlend(Vec2 uv, Color topLeft, Color topRight, Color bottomRight, Color bottomLeft) {
  const Color bottom = LerpColorUnclamped(bottomLeft, bottomRight, uv.x);
  const Color top = LerpColorUnclamped(topLeft, topRight, uv.x);
  return LerpColorUnclamped(bottom, top, uv.y);
}

/// The position a text's vertex stands for in the per-character unit square: its quad's
/// corners top-left, top-right, bottom-right, bottom-left.
inline Vec2 CharacterCorner(std::size_t vertexIndex) {
  constexpr Vec2 kCorners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  return kCorners[vertexIndex % 4];
}

inline constexpr Rect kUnitSquare{0, 0, 1, 1};

}  // namespace glint
