/*
 * Stores one 32-bit row per layer and writes each flag into both layers' rows, so a lookup reads
 * only one.
 */
#include "platform/physics/LayerMatrix.h"

namespace glint::physics {

namespace {
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Callers check the layer first, since shifting by a negative count or by 32 or more is undefined.
constexpr std::uint32_t Bit(int layer) { return std::uint32_t{1} << layer; }
}  // namespace

LayerMatrix::LayerMatrix() { rows_.fill(kAllLayers); }

void LayerMatrix::SetCollides(int a, int b, bool collides) {
  if (!IsLayer(a) || !IsLayer(b)) return;
  if (collides) {
    rows_[a] |= Bit(b);
    rows_[b] |= Bit(a);
  } else {
    rows_[a] &= ~Bit(b);
    rows_[b] &= ~Bit(a);
  }
}

bool LayerMatrix::Collides(int a, int b) const {
  return IsLayer(a) && IsLayer(b) && (rows_[a] & Bit(b)) != 0;
}

std::uint32_t LayerMatrix::MaskOf(int layer) const { return IsLayer(layer) ? rows_[layer] : 0; }

}  // namespace glint::physics
