#pragma once
// A 2D affine transform (2x2 linear part plus translation): the world matrix of a scene object,
// the camera's world-to-screen map, and the placement of collider shapes.
#include <cmath>
#include <numbers>

#include "platform/Math.h"

namespace glint {

/// Sine and cosine of an angle in degrees. Whole multiples of 90 degrees come out exact, so
/// quarter turns and mirrors built from them keep axis-aligned shapes exactly axis-aligned.
struct SinCos {
  float sin = 0.0f;
  float cos = 1.0f;
};

inline SinCos SinCosDegrees(float degrees) {
  constexpr double kDegreesPerQuarterTurn = 90.0;
  constexpr double kDegreesPerTurn = 360.0;
  constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
  // Reduce in double so large accumulated angles keep their precision.
  double reduced = std::fmod(static_cast<double>(degrees), kDegreesPerTurn);
  if (reduced < 0.0) reduced += kDegreesPerTurn;

  const double quarters = reduced / kDegreesPerQuarterTurn;
  if (quarters == std::floor(quarters)) {
    switch (static_cast<int>(quarters)) {
      case 0: return {0.0f, 1.0f};
      case 1: return {1.0f, 0.0f};
      case 2: return {0.0f, -1.0f};
      default: return {-1.0f, 0.0f};
    }
  }
  const double radians = reduced * kRadiansPerDegree;
  return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

/// A local point p maps to xAxis * p.x + yAxis * p.y + origin. The two axes are the images of
/// the local unit vectors, so their lengths are the world scale along each local axis. Composed
/// down a parent chain under rotation and non-uniform scale the axes need not stay
/// perpendicular (shear); a negative determinant means the transform mirrors.
/// Plain value type; the default value is the identity.
struct Affine {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Translation, then rotation, then scale, as a scene transform applies them to its children:
  /// p maps to translation + R(rotationDegrees) * (scale.x * p.x, scale.y * p.y).
  /// The rotation is counter-clockwise; a negative scale component mirrors along that axis.
  static Affine Trs(Vec2 translation, float rotationDegrees, Vec2 scale) {
    const SinCos sc = SinCosDegrees(rotationDegrees);
    return {sc.cos * scale.x, sc.sin * scale.x, -sc.sin * scale.y, sc.cos * scale.y,
            translation.x, translation.y};
  }

  constexpr Vec2 xAxis() const { return {a, b}; }
  constexpr Vec2 yAxis() const { return {c, d}; }
  constexpr Vec2 origin() const { return {tx, ty}; }

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// A direction or extent: the translation does not apply.
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// this * o: o's space mapped through this one (o applied first), as parent * child.
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  /// Negative when the transform mirrors; zero when it flattens the plane.
  constexpr float Determinant() const { return a * d - b * c; }
  /// The identity when the transform flattens the plane (nothing maps back).
  constexpr Affine Inverse() const {
    const float det = Determinant();
    if (det == 0) return {};
    const float inv = 1.0f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace glint
