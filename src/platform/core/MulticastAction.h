#pragma once
// A multicast notification. A listener adds a handler and keeps the Subscription it gets
// back; the handler is called until that token is reset or destroyed, so a listener that
// holds its token as a member stops listening when it goes, without a matching Remove.
// Invoking calls every handler in the order added. Main thread only.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace glint {

/// One listener's hold on a MulticastAction. Ends the subscription when reset, reassigned or
/// destroyed; safe in either order of destruction with the action (an action already gone
/// leaves nothing to end). A copy subscribes to nothing: a cloned component has not
/// subscribed anywhere yet, and its handlers would point at the original.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept
      : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      source_ = std::move(other.source_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription&) {
    Reset();
    return *this;
  }
  ~Subscription() { Reset(); }

  /// Stops the handler; it is not called again, even by a call already under way.
  void Reset() {
    if (auto source = source_.lock()) source->Remove(id_);
    source_.reset();
    id_ = 0;
  }
  /// True while the handler is subscribed to an action that still exists.
  bool active() const { return id_ != 0 && !source_.expired(); }

  /// What a token ends: implemented by the action's handler list.
  struct Source {
    virtual ~Source() = default;
    virtual void Remove(int id) = 0;
  };

 private:
  template <class... Args>
  friend class MulticastAction;
  Subscription(std::weak_ptr<Source> source, int id) : source_(std::move(source)), id_(id) {}

  std::weak_ptr<Source> source_;
  int id_ = 0;
};

template <class... Args>
class MulticastAction {
 public:
  using Handler = std::function<void(Args...)>;

  MulticastAction() = default;
  /// A copy (a cloned component's event) starts with no listeners.
  MulticastAction(const MulticastAction&) {}
  MulticastAction& operator=(const MulticastAction&) = delete;

  /// Adds a handler, called until the returned token ends.
  [[nodiscard]] Subscription Add(Handler handler) {
    List& list = *list_;
    // While a call walks the list, a new handler waits aside: growing the list could move
    // the handler that is running.
    (list.invoking > 0 ? list.pending : list.handlers).emplace_back(++list.lastId, std::move(handler));
    return Subscription(std::weak_ptr<Subscription::Source>(list_), list.lastId);
  }
  bool empty() const {
    if (!list_->pending.empty()) return false;
    for (const auto& h : list_->handlers) {
      if (h.first != 0) return false;
    }
    return true;
  }
  /// Calls every handler present when the call began, in the order added. A handler may add
  /// listeners (they hear the next call) or end subscriptions (those are not called again).
  /// Walks the list in place: a call in play allocates nothing.
  void Invoke(Args... args) {
    // Held for the walk, so a handler that destroys the action's owner cannot pull the list away.
    std::shared_ptr<List> list = list_;
    ++list->invoking;
    const std::size_t count = list->handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (list->handlers[i].first != 0) list->handlers[i].second(args...);
    }
    if (--list->invoking > 0) return;
    if (list->holes) {
      std::erase_if(list->handlers, [](const auto& h) { return h.first == 0; });
      list->holes = false;
    }
    for (auto& h : list->pending) list->handlers.push_back(std::move(h));
    list->pending.clear();
  }

 private:
  struct List final : Subscription::Source {
    std::vector<std::pair<int, Handler>> handlers;
    std::vector<std::pair<int, Handler>> pending;  // added during a call, joined after it
    int lastId = 0;
    int invoking = 0;
    bool holes = false;
    void Remove(int id) override {
      if (id == 0) return;
      std::erase_if(pending, [id](const auto& h) { return h.first == id; });
      for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if (it->first != id) continue;
        if (invoking > 0) {
          it->first = 0;  // dropped after the walk, so indices stay put while it runs
          holes = true;
        } else {
          handlers.erase(it);
        }
        return;
      }
    }
  };

  std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace glint
