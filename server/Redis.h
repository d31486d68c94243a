#pragma once
// A connection to Redis through hiredis's blocking API, one per thread that uses it. A call
// that finds Redis gone (refused, reset, timed out) fails with `unavailable` and drops the
// connection; the next call connects again, so the board recovers by itself when Redis is back.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace glint::board {

/// One reply, copied out of hiredis's own structures.
struct RedisValue {
  enum class Kind { Nil, Integer, String, Status, Error, Array };
  Kind kind = Kind::Nil;
  long long integer = 0;
  std::string text;  ///< String, Status and Error
  std::vector<RedisValue> items;

  bool nil() const { return kind == Kind::Nil; }
  bool error() const { return kind == Kind::Error; }
  /// The text of a String or Status, the decimal of an Integer, empty else.
  std::string str() const;
  /// An Integer, or a String holding a whole number; nothing else.
  std::optional<long long> number() const;
};

struct RedisAddress {
  std::string host = "127.0.0.1";
  int port = 6379;
  /// How long a connection or one reply may take before Redis counts as away.
  std::chrono::milliseconds timeout{2000};
};

/// Parses "HOST:PORT" (or ":PORT", or "PORT"). False with `why` else.
bool ParseRedisAddress(const std::string& text, RedisAddress& address, std::string& why);

class Redis {
 public:
  explicit Redis(RedisAddress address);
  ~Redis();
  Redis(const Redis&) = delete;
  Redis& operator=(const Redis&) = delete;

  /// Runs one command. Nothing when Redis cannot be reached (see lastError); an error reply
  /// is a value of Kind::Error, not a failure.
  std::optional<RedisValue> Command(const std::vector<std::string>& args);
  /// Runs several commands in one round trip; nothing when Redis cannot be reached.
  std::optional<std::vector<RedisValue>> Pipeline(const std::vector<std::vector<std::string>>& commands);
  /// Runs a Lua script by its digest, sending its text only when Redis does not hold it yet
  /// (as after a restart).
  std::optional<RedisValue> Script(std::string_view script, const std::vector<std::string>& keys,
                                   const std::vector<std::string>& args);
  /// A BLOCK command waits longer than the usual reply timeout: `extra` is added for it.
  std::optional<RedisValue> BlockingCommand(const std::vector<std::string>& args, std::chrono::milliseconds extra);

  const std::string& lastError() const { return lastError_; }
  const RedisAddress& address() const { return address_; }

 private:
  bool Connect();
  void Drop(const std::string& why);
  std::optional<RedisValue> Take();

  RedisAddress address_;
  redisContext* context_ = nullptr;
  std::string lastError_;
};

/// The SHA-1 digest of `text` in lower-case hex, as Redis names its scripts.
std::string ScriptDigest(std::string_view text);

}  // namespace glint::board
