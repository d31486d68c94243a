/*
 * Keeps the keys sorted by time so that evaluation can find the segment around t by binary search
 * and blend its two keys. The factories differ only in the keys and tangents they supply.
 */
#include "platform/core/AnimationCurve.h"

#include <algorithm>

namespace glint {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::sort(keys_.begin(), keys_.end(),
            [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope falls back to 0. Otherwise both tangents equal
  // the chord's slope, which reduces the cubic to a straight line.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float value) {
  return AnimationCurve({{0, value, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Here t lies strictly between the first and last key times, so next is a real key and has one
  // before it.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                     [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights for the two values and two tangents. Tangents are per unit of time, hence the
  // factor dt below. With flat tangents from 0 to 1, s = 0.25 gives h01 = 0.15625, a slow start.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace glint
