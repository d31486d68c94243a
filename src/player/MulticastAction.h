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
        handlers_.erase(it);
        return;
      }
    }
  }
  bool empty() const { return handlers_.empty(); }
  /// Calls every handler; a copy is walked so that a handler may add or remove listeners.
  void Invoke(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot) handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

}  // namespace glint
