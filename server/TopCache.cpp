#include "server/TopCache.h"

#include <utility>

namespace glint::board {

TopCache::TopCache(std::chrono::milliseconds life, int maxRows)
    : life_(life), answers_(static_cast<std::size_t>(maxRows) + 1) {}

std::optional<std::string> TopCache::Find(int rows, Clock::time_point now) {
  if (life_.count() <= 0 || rows < 0 || static_cast<std::size_t>(rows) >= answers_.size()) return std::nullopt;
  std::lock_guard guard(mutex_);
  const Answer& a = answers_[static_cast<std::size_t>(rows)];
  if (!a.kept || now < a.readAt || now - a.readAt >= life_) return std::nullopt;
  return a.body;
}

void TopCache::Keep(int rows, std::string body, Clock::time_point now) {
  if (life_.count() <= 0 || rows < 0 || static_cast<std::size_t>(rows) >= answers_.size()) return;
  std::lock_guard guard(mutex_);
  Answer& a = answers_[static_cast<std::size_t>(rows)];
  a.readAt = now;
  a.body = std::move(body);
  a.kept = true;
}

}  // namespace glint::board
