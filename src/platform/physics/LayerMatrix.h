#pragma once

#include <array>
#include <cstdint>

namespace glint::physics {

/// Which layers' colliders may touch each other: a symmetric 32 x 32 table of flags.
/// Every pair collides until told otherwise. A layer outside 0..31 collides with nothing, and
/// setting a pair that names one is ignored.
class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerMatrix();

  /// Sets both (a, b) and (b, a).
  void SetCollides(int a, int b, bool collides);
  bool Collides(int a, int b) const;

  /// Bit b of the returned mask is set when layer a collides with layer b; 0 for a bad layer.
  std::uint32_t MaskOf(int layer) const;

 private:
  static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

  std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace glint::physics
