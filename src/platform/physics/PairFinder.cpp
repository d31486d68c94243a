#include "platform/physics/PairFinder.h"

#include <algorithm>

#include "platform/physics/Overlap.h"

namespace glint::physics {

std::span<const ContactPair> PairFinder::FindPairs(std::span<const ColliderProxy> proxies,
                                                   const LayerMatrix& layers) {
    sweep_.clear();
    pairs_.clear();
    for (std::uint32_t i = 0; i < proxies.size(); ++i) {
        const Aabb& box = proxies[i].bounds;
        // A shape with NaN bounds can touch nothing; keeping it out keeps the sort well ordered.
        if (!(box.min.x <= box.max.x)) continue;
        sweep_.push_back({box.min.x, box.max.x, i});
    }
    // The index breaks ties so that the order, and with it the work done, never depends on the
    // sort's handling of equal keys.
    std::sort(sweep_.begin(), sweep_.end(), [](const SweepEntry& l, const SweepEntry& r) {
        return l.minX < r.minX || (l.minX == r.minX && l.index < r.index);
    });

    for (std::size_t i = 0; i < sweep_.size(); ++i) {
        const ColliderProxy& p = proxies[sweep_[i].index];
        const std::uint32_t mask = layers.MaskOf(p.layer);
        if (mask == 0) continue;
        const float maxX = sweep_[i].maxX;
        for (std::size_t j = i + 1; j < sweep_.size() && sweep_[j].minX <= maxX; ++j) {
            const ColliderProxy& q = proxies[sweep_[j].index];
            if (p.id == q.id) continue;
            if (!layers.Collides(p.layer, q.layer)) continue;
            if (!Overlaps(p.bounds, q.bounds)) continue;
            if (!Overlap(p.shape, q.shape)) continue;
            pairs_.push_back(ContactPair::Of(p.id, q.id));
        }
    }

    std::sort(pairs_.begin(), pairs_.end());
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
    return pairs_;
}

}  // namespace glint::physics
