#pragma once
// The board's top rows as one front last read them, kept for a moment. Every game on the
// Leaderboard screen asks for the same ten rows: one read of Redis a moment serves them all,
// which halves the store's work under a crowd of readers. A verified run shows on the top at
// most one moment late; a life of zero keeps nothing.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace glint::board {

class TopCache {
 public:
  using Clock = std::chrono::steady_clock;

  /// Keeps answers for `life`, for every row count from 1 to `maxRows`.
  TopCache(std::chrono::milliseconds life, int maxRows);

  /// The answer kept for the top `rows`, when it is younger than the cache's life at `now`.
  std::optional<std::string> Find(int rows, Clock::time_point now);
  /// Keeps `body` as the answer for the top `rows`, read at `now`.
  void Keep(int rows, std::string body, Clock::time_point now);

 private:
  struct Answer {
    Clock::time_point readAt;
    std::string body;
    bool kept = false;
  };
  std::chrono::milliseconds life_;
  std::mutex mutex_;
  std::vector<Answer> answers_;  // by row count
};

}  // namespace glint::board
