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

/// The axis a pair finder sorts and sweeps along.
enum class SweepAxis : std::uint8_t { X, Y };

/// Finds every pair of colliders whose shapes overlap and whose layers collide.
///
/// Broad phase: sort and sweep over the bounds along the axis on which they are spread out the
/// most compared with their size (y in a tall climbing column, where nearly every x range
/// overlaps every other); then the other axis's extent, the layer matrix and the exact shape
/// test. The axis is chosen afresh on every call from the bounds, and kept until the other one
/// promises clearly fewer candidates, so a scene near the balance point does not flip between
/// them. The order along the axis is kept from call to call, so a scene that moves a little
/// each step is re-sorted in close to linear time; a proxy array of another length (colliders
/// added or removed), a shuffled order or a change of axis costs one full sort.
/// Buffers are kept between calls and only grow, so once they have reached the largest scene
/// seen there are no heap allocations.
class PairFinder {
 public:
  /// The overlapping pairs, each once, sorted by (a, b). Ids are expected to be unique; a
  /// repeated id never pairs with itself and yields each pair only once.
  /// The span points into this object and is valid until the next call of FindPairs.
  std::span<const ContactPair> FindPairs(std::span<const ColliderProxy> proxies,
                                         const LayerMatrix& layers);

  /// The axis the last call swept along (X before the first call).
  SweepAxis Axis() const { return axis_; }

 private:
  // What the sweep reads for every candidate, packed so the inner loop stays in cache; the
  // proxy itself is only read for candidates that pass the bounds and layer checks.
  struct SweepEntry {
    float lo, hi;            // the bounds along the sweep axis
    float crossLo, crossHi;  // and along the other one
    std::uint32_t layerBit;   // 0 for a layer outside the matrix
    std::uint32_t layerMask;  // layers this one collides with
    std::uint32_t index;      // into the proxies
  };

  /// Picks the axis for this call; true when it differs from the last call's.
  bool ChooseAxis(std::span<const ColliderProxy> proxies);
  void BuildSweep(std::span<const ColliderProxy> proxies, const LayerMatrix& layers);
  void SortSweep(bool reordered);

  std::vector<SweepEntry> sweep_;
  // Proxy indices in the axis order of the last call: objects move little between physics
  // steps, so starting from it leaves the sort almost nothing to do.
  std::vector<std::uint32_t> order_;
  std::vector<ContactPair> pairs_;
  SweepAxis axis_ = SweepAxis::X;
};

}  // namespace glint::physics
