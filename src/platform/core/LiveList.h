#pragma once
// The components one pass of the frame calls, or one engine system walks, kept up to date as
// they are enabled, disabled, activated, deactivated and destroyed, so that a frame costs what
// is running rather than everything a pool holds.
#include <cstddef>
#include <vector>

namespace glint {

class Component;

class LiveList {
 public:
  enum class Order {
    Execution,  ///< execution order, then creation order: the order of the passes
    Creation,   ///< creation order only
  };
  explicit LiveList(Order order);

  /// Adds `c` at its place in the order. The execution order used is the component's listed
  /// one, fixed by the scene when it joins and refreshed by Resort.
  void Insert(Component* c);
  void Remove(Component* c);
  /// Sorts again after listed orders changed (never during a walk).
  void Resort();

  /// Calls fn on each entry in order. Entries may come and go meanwhile: one removed is not
  /// met; one added ahead of the entry being called is met in this walk, one added behind it
  /// waits for the next walk.
  template <class Fn>
  void ForEach(Fn&& fn) {
    std::size_t next = 0;
    const WalkScope walk(*this, &next);
    while (next < items_.size()) fn(*items_[next++]);
  }

  const std::vector<Component*>& items() const { return items_; }

 private:
  struct WalkScope {
    WalkScope(LiveList& list, std::size_t* cursor) : list_(list) { list_.cursors_.push_back(cursor); }
    ~WalkScope() { list_.cursors_.pop_back(); }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    LiveList& list_;
  };
  bool Before(const Component* a, const Component* b) const;

  Order order_;
  std::vector<Component*> items_;
  std::vector<std::size_t*> cursors_;  // the next index of each walk under way, innermost last
};

}  // namespace glint
