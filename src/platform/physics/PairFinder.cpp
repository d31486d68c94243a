#include "platform/physics/PairFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/physics/Overlap.h"

namespace glint::physics {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Insertion sort moves allowed per entry before the order counts as shuffled and gets a full
// sort instead: plenty for a scene that moved one step, little enough to bound the worst case.
constexpr std::size_t kShiftsPerEntry = 8;
// The other axis must promise at most this share of the current one's candidates before the
// finder switches: a switch costs a full sort, and a scene near the balance point would
// otherwise pay it step after step.
constexpr double kSwitchShare = 0.8;

// Sums over the bounds along one axis, for the share of others a shape's range meets there.
struct Spread {
  double centers = 0;
  double squares = 0;
  double extents = 0;

  void Add(float lo, float hi) {
    const double center = 0.5 * (static_cast<double>(lo) + hi);
    centers += center;
    squares += center * center;
    extents += static_cast<double>(hi) - lo;
  }
  double Variance(double count) const {
    const double mean = centers / count;
    return std::max(0.0, squares / count - mean * mean);
  }
};

}  // namespace

bool PairFinder::ChooseAxis(std::span<const ColliderProxy> proxies) {
  Spread x, y;
  double count = 0;
  for (const ColliderProxy& proxy : proxies) {
    const Aabb& b = proxy.bounds;
    // Infinite or NaN bounds would swamp the sums; such shapes are left out of the estimate.
    if (!std::isfinite(b.min.x + b.max.x + b.min.y + b.max.y)) continue;
    x.Add(b.min.x, b.max.x);
    y.Add(b.min.y, b.max.y);
    ++count;
  }
  const SweepAxis before = axis_;
  if (count >= 2) {
    // Along an axis, a shape's range meets about (mean extent / spread of the centres) of the
    // others. Compared squared, so neither a root nor a division by a zero spread is needed:
    // cost(x) < share * cost(y)  <=>  extentX^2 * varY < share^2 * extentY^2 * varX.
    const double extentX = x.extents / count, extentY = y.extents / count;
    const double costX = extentX * extentX * y.Variance(count);
    const double costY = extentY * extentY * x.Variance(count);
    const double share = kSwitchShare * kSwitchShare;
    if (axis_ == SweepAxis::X && costY < share * costX) axis_ = SweepAxis::Y;
    else if (axis_ == SweepAxis::Y && costX < share * costY) axis_ = SweepAxis::X;
  }
  return axis_ != before;
}

void PairFinder::BuildSweep(std::span<const ColliderProxy> proxies, const LayerMatrix& layers) {
  if (order_.size() != proxies.size()) {
    order_.resize(proxies.size());
    std::iota(order_.begin(), order_.end(), std::uint32_t{0});
  }
  const bool alongY = axis_ == SweepAxis::Y;
  sweep_.clear();
  for (const std::uint32_t index : order_) {
    const ColliderProxy& proxy = proxies[index];
    const Aabb& b = proxy.bounds;
    const std::uint32_t mask = layers.MaskOf(proxy.layer);
    if (mask == 0 || !(b.min.x <= b.max.x) || !(b.min.y <= b.max.y)) {
      // Can touch nothing (a layer that meets nothing, or NaN bounds): an empty interval
      // past every other, which keeps the sort well ordered and is never a candidate.
      sweep_.push_back({kInfinity, -kInfinity, kInfinity, -kInfinity, 0, 0, index});
    } else if (alongY) {
      sweep_.push_back({b.min.y, b.max.y, b.min.x, b.max.x, std::uint32_t{1} << proxy.layer, mask,
                        index});
    } else {
      sweep_.push_back({b.min.x, b.max.x, b.min.y, b.max.y, std::uint32_t{1} << proxy.layer, mask,
                        index});
    }
  }
}

void PairFinder::SortSweep(bool reordered) {
  // The index breaks ties so that the order, and with it the work done, never depends on
  // where the last call left equal keys.
  const auto before = [](const SweepEntry& l, const SweepEntry& r) {
    return l.lo < r.lo || (l.lo == r.lo && l.index < r.index);
  };
  // Insertion sort from the kept order, given up for a full sort once it has moved more than
  // a few places per entry; a kept order along the other axis is no help at all.
  bool sorted = false;
  if (!reordered) {
    const std::size_t shiftBudget = kShiftsPerEntry * sweep_.size();
    std::size_t shifts = 0;
    for (std::size_t i = 1; i < sweep_.size() && shifts <= shiftBudget; ++i) {
      const SweepEntry entry = sweep_[i];
      std::size_t j = i;
      for (; j > 0 && before(entry, sweep_[j - 1]); --j) sweep_[j] = sweep_[j - 1];
      sweep_[j] = entry;
      shifts += i - j;
    }
    sorted = shifts <= shiftBudget;
  }
  if (!sorted) std::sort(sweep_.begin(), sweep_.end(), before);
  for (std::size_t k = 0; k < sweep_.size(); ++k) order_[k] = sweep_[k].index;
}

std::span<const ContactPair> PairFinder::FindPairs(std::span<const ColliderProxy> proxies,
                                                   const LayerMatrix& layers) {
  const bool reordered = ChooseAxis(proxies);
  BuildSweep(proxies, layers);
  SortSweep(reordered);

  pairs_.clear();
  const std::size_t count = sweep_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const SweepEntry& p = sweep_[i];
    for (std::size_t j = i + 1; j < count && sweep_[j].lo <= p.hi; ++j) {
      const SweepEntry& q = sweep_[j];
      // Most candidates fail here; evaluated without branches, since which test fails
      // is close to random and mispredicted branches would cost more than the tests.
      const bool layered = (p.layerMask & q.layerBit) != 0;
      const bool overlapCross = (p.crossLo <= q.crossHi) & (q.crossLo <= p.crossHi);
      if (!(layered & overlapCross)) continue;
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
