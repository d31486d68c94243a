#include "platform/physics/PairFinder.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "platform/physics/Overlap.h"

namespace glint::physics {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Insertion sort moves allowed per entry before the order counts as shuffled and gets a full
// sort instead: plenty for a scene that moved one step, little enough to bound the worst case.
constexpr std::size_t kShiftsPerEntry = 8;

}  // namespace

void PairFinder::BuildSweep(std::span<const ColliderProxy> proxies, const LayerMatrix& layers) {
  if (order_.size() != proxies.size()) {
    order_.resize(proxies.size());
    std::iota(order_.begin(), order_.end(), std::uint32_t{0});
  }
  sweep_.clear();
  for (const std::uint32_t index : order_) {
    const ColliderProxy& proxy = proxies[index];
    const std::uint32_t mask = layers.MaskOf(proxy.layer);
    if (mask == 0 || !(proxy.bounds.min.x <= proxy.bounds.max.x)) {
      // Can touch nothing (a layer that meets nothing, or NaN bounds): an empty interval
      // past every other, which keeps the sort well ordered and is never a candidate.
      sweep_.push_back({{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}}, 0, 0, index});
    } else {
      sweep_.push_back({proxy.bounds, std::uint32_t{1} << proxy.layer, mask, index});
    }
  }
}

void PairFinder::SortSweep() {
  // The index breaks ties so that the order, and with it the work done, never depends on
  // where the last call left equal keys.
  const auto before = [](const SweepEntry& l, const SweepEntry& r) {
    return l.bounds.min.x < r.bounds.min.x ||
           (l.bounds.min.x == r.bounds.min.x && l.index < r.index);
  };
  const std::size_t shiftBudget = kShiftsPerEntry * sweep_.size();
  std::size_t shifts = 0;
  for (std::size_t i = 1; i < sweep_.size() && shifts <= shiftBudget; ++i) {
    const SweepEntry entry = sweep_[i];
    std::size_t j = i;
    for (; j > 0 && before(entry, sweep_[j - 1]); --j) sweep_[j] = sweep_[j - 1];
    sweep_[j] = entry;
    shifts += i - j;
  }
  if (shifts > shiftBudget) std::sort(sweep_.begin(), sweep_.end(), before);
  for (std::size_t k = 0; k < sweep_.size(); ++k) order_[k] = sweep_[k].index;
}

std::span<const ContactPair> PairFinder::FindPairs(std::span<const ColliderProxy> proxies,
                                                   const LayerMatrix& layers) {
  BuildSweep(proxies, layers);
  SortSweep();

  pairs_.clear();
  const std::size_t count = sweep_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const SweepEntry& p = sweep_[i];
    for (std::size_t j = i + 1; j < count && sweep_[j].bounds.min.x <= p.bounds.max.x; ++j) {
      const SweepEntry& q = sweep_[j];
      // Most candidates fail here; evaluated without branches, since which test fails
      // is close to random and mispredicted branches would cost more than the tests.
      const bool layered = (p.layerMask & q.layerBit) != 0;
      const bool overlapY = (p.bounds.min.y <= q.bounds.max.y) & (q.bounds.min.y <= p.bounds.max.y);
      if (!(layered & overlapY)) continue;
      const ColliderProxy& a = proxies[p.index];
      const ColliderProxy& b = proxies[q.index];
      if (a.id == b.id || !Overlap(a.shape, b.shape)) continue;
      pairs_.push_back(ContactPair::Of(a.id, b.id));
    }
  }

  std::sort(pairs_.begin(), pairs_.end());
  pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
  return pairs_;
}

}  // namespace glint::physics
