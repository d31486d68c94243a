#pragma once

#include "platform/Math.h"

namespace glint::physics {

// The trigger pass works on the engine's own 2D vector (world units unless stated), so scene
// positions pass in without conversion; these are the few extra operations the geometry needs.
using Vec2 = glint::Vec2;

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// z component of the 3D cross product: positive when b lies counter-clockwise of a.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// a turned a quarter turn counter-clockwise.
constexpr Vec2 Perp(Vec2 a) { return {-a.y, a.x}; }

constexpr float LengthSquared(Vec2 a) { return Dot(a, a); }
inline float Length(Vec2 a) { return a.Length(); }

constexpr Vec2 Min(Vec2 a, Vec2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
constexpr Vec2 Max(Vec2 a, Vec2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }

}  // namespace glint::physics
