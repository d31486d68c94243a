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
/// the exact shape test. Buffers are kept between calls and only grow, so once they have reached
/// the largest scene seen there are no heap allocations.
class PairFinder {
public:
    /// The overlapping pairs, each once, sorted by (a, b). Ids are expected to be unique; a
    /// repeated id never pairs with itself and yields each pair only once.
    /// The span points into this object and is valid until the next call of FindPairs.
    std::span<const ContactPair> FindPairs(std::span<const ColliderProxy> proxies,
                                           const LayerMatrix& layers);

private:
    struct SweepEntry {
        float minX;
        float maxX;
        std::uint32_t index;
    };

    std::vector<SweepEntry> sweep_;
    std::vector<ContactPair> pairs_;
};

}  // namespace glint::physics
