#pragma once

#include "platform/physics/Vec2.h"

namespace glint::physics {

/// A 2x3 affine matrix: the world transform of a scene object.
///
/// A local point p maps to xAxis * p.x + yAxis * p.y + origin. The two axes are the images of
/// the local unit vectors, so their lengths are the world scale along each local axis. Composed
/// down a parent chain under rotation and non-uniform scale, the axes need not stay
/// perpendicular (shear); a negative determinant means the object is mirrored.
/// Plain value type; the default value is the identity.
struct Affine2 {
  Vec2 xAxis{1.0f, 0.0f};
  Vec2 yAxis{0.0f, 1.0f};
  Vec2 origin{0.0f, 0.0f};

  static constexpr Affine2 Identity() { return {}; }

  /// Translation, then rotation, then scale, as a scene transform applies them to its children:
  /// the result maps p to position + R(rotationDegrees) * (scale.x * p.x, scale.y * p.y).
  /// rotationDegrees is counter-clockwise; a negative scale component mirrors along that axis.
  static Affine2 FromTranslationRotationScale(Vec2 position, float rotationDegrees, Vec2 scale);

  constexpr Vec2 TransformPoint(Vec2 p) const { return xAxis * p.x + yAxis * p.y + origin; }
  /// A direction or extent: the translation does not apply.
  constexpr Vec2 TransformVector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }

  /// Negative when the transform mirrors; zero when it flattens the plane.
  constexpr float Determinant() const { return Cross(xAxis, yAxis); }

  /// parent * child: the child's local space mapped through the parent (child applied first).
  friend constexpr Affine2 operator*(const Affine2& parent, const Affine2& child) {
    return {parent.TransformVector(child.xAxis), parent.TransformVector(child.yAxis),
            parent.TransformPoint(child.origin)};
  }
};

/// Sine and cosine of an angle in degrees. Whole multiples of 90 degrees come out exact, so
/// quarter turns and mirrors built from them keep axis-aligned shapes exactly axis-aligned.
struct SinCos {
  float sin = 0.0f;
  float cos = 1.0f;
};
SinCos SinCosDegrees(float degrees);

}  // namespace glint::physics
