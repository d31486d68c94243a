/*
 * Pairs two independent key lists, each replaced as a whole by its setter, with one lookup that
 * combines them.
 */
#pragma once
// A colour gradient: colour keys and alpha keys over [0, 1], blended linearly.
#include <vector>

#include "platform/Math.h"

namespace glint {

struct GradientColorKey {
  Color color;
  float time = 0;
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

class Gradient {
 public:
  // Keys may come in any order.
  void SetColorKeys(std::vector<GradientColorKey> keys);
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  Color Evaluate(float t) const;

 private:
  // Until keys are set, the gradient is opaque white throughout.
  std::vector<GradientColorKey> colorKeys_{{Color{1, 1, 1, 1}, 0}, {Color{1, 1, 1, 1}, 1}};
  std::vector<GradientAlphaKey> alphaKeys_{{1, 0}, {1, 1}};
};

}  // namespace glint
