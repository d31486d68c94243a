#pragma once
// A multicast notification: listeners add a handler and get an id back, and remove it with
// that id when they stop listening. Invoking calls every handler in the order added.
#include <functional>
#include <utility>
#include <vector>

namespace glint {

template <class... Args>
class MulticastAction {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; returns its id (never 0) for Remove.
  int Add(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  /// Removes the handler with that id; an unknown id (or 0) is ignored.
  void Remove(int id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->first == id) {
        if (invoking_ > 0) {
          it->first = 0;  // dropped after the walk, so indices stay put while it runs
          holes_ = true;
        } else {
          handlers_.erase(it);
        }
        return;
      }
    }
  }
  bool empty() const {
    for (const auto& h : handlers_) {
      if (h.first != 0) return false;
    }
    return true;
  }
  /// Calls every handler present when the call began, in the order added. A handler may add
  /// listeners (they hear the next call) or remove them (they are not called again). Walks
  /// the list in place: a call in play allocates nothing.
  void Invoke(Args... args) {
    ++invoking_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (handlers_[i].first != 0) handlers_[i].second(args...);
    }
    if (--invoking_ == 0 && holes_) {
      std::erase_if(handlers_, [](const auto& h) { return h.first == 0; });
      holes_ = false;
    }
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
  int invoking_ = 0;
  bool holes_ = false;
};

}  // namespace glint
