#pragma once
// The list a recycling grid shows: the items, and every change told to the grid, which lays
// itself out for the new count and binds every visible cell again.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/ui/GridAdapter.h"

namespace glint {

template <class T>
class GridDataHelper {
 public:
  explicit GridDataHelper(GridAdapterBase* adapter) : adapter_(adapter) {}

  int Count() const { return static_cast<int>(items_.size()); }
  const T& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
  T& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
  const std::vector<T>& List() const { return items_; }

  /// Replaces every item.
  void ResetItems(std::vector<T> items) {
    items_ = std::move(items);
    NotifyListChangedExternally();
  }
  /// Inserts `items` before `index` (clamped to the list).
  void InsertItems(int index, const std::vector<T>& items) {
    const std::size_t at = Clamp(index);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), items.begin(), items.end());
    NotifyListChangedExternally();
  }
  /// Removes up to `count` items from `index`.
  void RemoveItems(int index, int count) {
    const std::size_t from = Clamp(index);
    const std::size_t to = count <= 0 ? from : Clamp(static_cast<int>(from) + count);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from), items_.begin() + static_cast<std::ptrdiff_t>(to));
    NotifyListChangedExternally();
  }
  /// The items changed in place: the grid binds every visible cell again.
  void NotifyListChangedExternally() {
    if (adapter_) adapter_->ResetItems(Count());
  }

 private:
  std::size_t Clamp(int index) const {
    if (index < 0) return 0;
    return std::min(static_cast<std::size_t>(index), items_.size());
  }

  GridAdapterBase* adapter_;
  std::vector<T> items_;
};

}  // namespace glint
