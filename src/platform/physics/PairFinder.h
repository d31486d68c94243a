#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/ContactPair.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/WorldShape.h"

namespace glint::physics {

/// One enabled collider as the trigger pass sees it this step.
struct ColliderProxy {
  ColliderId id = 0;
  /// 0..31; any other value collides with nothing.
  int layer = 0;
  WorldShape shape{};
  /// Bounds of shape (BoundsOf(shape)); kept apart so the caller can compute it once.
  Aabb bounds{};
};

/// Finds every pair of colliders whose shapes overlap and whose layers collide.
///
/// Broad phase: sort and sweep along x over the bounds; then the y extent, the layer matrix and
/// the exact shape test. The x order is kept from call to call, so a scene that moves a little
/// each step is re-sorted in close to linear time; a proxy array of another length (colliders
/// added or removed) or in a shuffled order costs one full sort.
/// Buffers are kept between calls and only grow, so once they have reached the largest scene
/// seen there are no heap allocations.
class PairFinder {
 public:
  /// The overlapping pairs, each once, sorted by (a, b). Ids are expected to be unique; a
  /// repeated id never pairs with itself and yields each pair only once.
  /// The span points into this object and is valid until the next call of FindPairs.
  std::span<const ContactPair> FindPairs(std::span<const ColliderProxy> proxies,
                                         const LayerMatrix& layers);

 private:
  // What the sweep reads for every candidate, packed so the inner loop stays in cache; the
  // proxy itself is only read for candidates that pass the bounds and layer checks.
  struct SweepEntry {
    Aabb bounds;
    std::uint32_t layerBit;   // 0 for a layer outside the matrix
    std::uint32_t layerMask;  // layers this one collides with
    std::uint32_t index;      // into the proxies
  };

  void BuildSweep(std::span<const ColliderProxy> proxies, const LayerMatrix& layers);
  void SortSweep();

  std::vector<SweepEntry> sweep_;
  // Proxy indices in the x order of the last call: objects move little between physics
  // steps, so starting from it leaves the sort almost nothing to do.
  std::vector<std::uint32_t> order_;
  std::vector<ContactPair> pairs_;
};

}  // namespace glint::physics
