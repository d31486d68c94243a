/*
 * Keeps both key lists sorted by time, which lets Sample stop at the first key at or after t.
 * Colour and alpha are sampled separately.
 */
#include "platform/core/Gradient.h"

#include <algorithm>

namespace glint {

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  std::sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  std::sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  alphaKeys_ = std::move(keys);
}

namespace {
// Needs at least one key, which Evaluate checks. Outside the keys' range the nearest end value
// holds.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys.front())) {
  if (t <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // Keys at 0.2 and 0.6 give f = 0.25 for t = 0.3.
      const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return Lerp(get(keys[i - 1]), get(keys[i]), f);
    }
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  Color c{1, 1, 1, 1};
  if (!colorKeys_.empty()) c = Sample(colorKeys_, t, [](const GradientColorKey& k) { return k.color; });
  // Replaces any alpha that came with the colour keys.
  c.a = alphaKeys_.empty() ? 1.0f : Sample(alphaKeys_, t, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace glint
