/*
 * Builds the axes of a scene transform from a rotation in degrees and a scale, with whole quarter
 * turns returned as constants instead of computed.
 */
#include "platform/physics/Affine2.h"

#include <cmath>
#include <numbers>

namespace glint::physics {

namespace {
constexpr double kDegreesPerQuarterTurn = 90.0;
constexpr double kDegreesPerTurn = 360.0;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
}  // namespace

SinCos SinCosDegrees(float degrees) {
  // Reduce in double so large accumulated angles keep their precision.
  double reduced = std::fmod(static_cast<double>(degrees), kDegreesPerTurn);
  if (reduced < 0.0) reduced += kDegreesPerTurn;

  const double quarters = reduced / kDegreesPerQuarterTurn;
  // 450 degrees reduces to 90, exactly 1 quarter, so cos is 0; going through radians would leave a
  // tiny nonzero cos.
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

Affine2 Affine2::FromTranslationRotationScale(Vec2 position, float rotationDegrees, Vec2 scale) {
  const SinCos sc = SinCosDegrees(rotationDegrees);
  // 90 degrees with scale (2, 3) gives xAxis (0, 2) and yAxis (-3, 0).
  return {Vec2{sc.cos, sc.sin} * scale.x, Vec2{-sc.sin, sc.cos} * scale.y, position};
}

}  // namespace glint::physics
