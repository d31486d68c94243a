#include "platform/core/LiveList.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace glint {

namespace {
// Room enough that a warm game never grows a list (or the walks' cursors) during a frame.
constexpr std::size_t kReservedEntries = 1024;
constexpr std::size_t kReservedWalks = 4;
}  // namespace

LiveList::LiveList(Order order) : order_(order) {
  items_.reserve(kReservedEntries);
  cursors_.reserve(kReservedWalks);
}

bool LiveList::Before(const Component* a, const Component* b) const {
  if (order_ == Order::Execution && a->listedOrder_ != b->listedOrder_)
    return a->listedOrder_ < b->listedOrder_;
  return a->creationIndex_ < b->creationIndex_;
}

void LiveList::Insert(Component* c) {
  const auto at = std::upper_bound(items_.begin(), items_.end(), c,
                                   [this](const Component* x, const Component* y) { return Before(x, y); });
  const std::size_t index = static_cast<std::size_t>(at - items_.begin());
  items_.insert(at, c);
  for (std::size_t* cursor : cursors_) {
    if (index < *cursor) ++*cursor;
  }
}

void LiveList::Remove(Component* c) {
  auto at = std::lower_bound(items_.begin(), items_.end(), c,
                             [this](const Component* x, const Component* y) { return Before(x, y); });
  if (at == items_.end() || *at != c) at = std::find(items_.begin(), items_.end(), c);
  if (at == items_.end()) return;
  const std::size_t index = static_cast<std::size_t>(at - items_.begin());
  items_.erase(at);
  for (std::size_t* cursor : cursors_) {
    if (index < *cursor) --*cursor;
  }
}

void LiveList::Resort() {
  // Creation indices are unique, so an unstable sort still gives one fixed order.
  std::sort(items_.begin(), items_.end(),
            [this](const Component* x, const Component* y) { return Before(x, y); });
}

}  // namespace glint
