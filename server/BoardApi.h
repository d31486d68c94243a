#pragma once
// The board's HTTP front (cpp-httplib): the API of the online board, over the store in Redis.
// It keeps nothing of its own between requests but the top rows for a moment (TopCache), so
// any number of them can stand behind one load balancer. Every worker thread has its own Redis
// connection. Every bad request gets a 4xx with {"error": REASON} and changes nothing; with
// Redis away every request that needs it gets a 503, and the next request after Redis is back
// is served again.
//
//   POST /v1/players                 -> 201 {"player", "token", "name"}
//   POST /v1/runs  (Bearer TOKEN)    {"score": N, "recording": TEXT} -> 202 {"run"}
//   GET  /v1/runs/ID                 -> {"run", "state", "claim", "score", "rank", "reason"}
//   GET  /v1/board?top=N             -> {"entries": [{"rank", "name", "score", "player"}...]}
//   GET  /v1/board/around/PLAYER?n=K -> {"player", "rank", "entries": [...]} (K rows each side)
//   GET  /v1/health                  -> {"store": "up"}, or 503
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "server/BoardStore.h"
#include "server/Redis.h"
#include "server/ReplayCheck.h"

namespace glint::board {

struct ApiSettings {
  RedisAddress redis;
  StoreSettings store;
  ReplayLimits limits;
  /// The largest request body taken (a recording of a long session is a few megabytes).
  std::size_t maxRequestBytes = 16u << 20;
  /// Rows one request may ask for: the top N, and K on each side of a player's own.
  int maxTopRows = 100;
  int maxAroundRows = 50;
  /// How long an answer for the top rows is served again before Redis is read anew.
  std::chrono::milliseconds topCacheLife{100};
  /// Requests served at once (one thread each, with its own Redis connection).
  int threads = 128;
  /// The page origin allowed to call the API from a browser (CORS), "*" for any; empty: none.
  std::string allowOrigin;
};

class BoardApi {
 public:
  explicit BoardApi(ApiSettings settings);
  ~BoardApi();
  BoardApi(const BoardApi&) = delete;
  BoardApi& operator=(const BoardApi&) = delete;

  /// Binds `host`:`port` (port 0: a free one). Returns the port bound, or 0 with `error`.
  int Bind(const std::string& host, int port, std::string& error);
  /// Serves until Stop (from another thread or a signal watcher).
  void Serve();
  void Stop();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glint::board
