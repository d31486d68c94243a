#pragma once
// An authored one-variable curve: keyframes with in and out tangents, evaluated by cubic
// Hermite interpolation; outside the keys it holds the end values.
#include <vector>

namespace glint {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// Smooth start and stop from (t0, v0) to (t1, v1) (flat tangents).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// Always `value`.
  static AnimationCurve Constant(float value);

  float Evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace glint
