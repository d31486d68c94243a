#include "server/Redis.h"

#include <hiredis/hiredis.h>
#include <openssl/sha.h>

#include <charconv>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace glint::board {

namespace {

constexpr int kMaxPort = 65535;
constexpr long kMicrosPerMilli = 1000;
constexpr long kMillisPerSecond = 1000;

timeval ToTimeval(std::chrono::milliseconds ms) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(ms.count() / kMillisPerSecond);
  tv.tv_usec = static_cast<suseconds_t>((ms.count() % kMillisPerSecond) * kMicrosPerMilli);
  return tv;
}

RedisValue Copy(const redisReply* r) {
  RedisValue v;
  switch (r->type) {
    case REDIS_REPLY_INTEGER:
      v.kind = RedisValue::Kind::Integer;
      v.integer = r->integer;
      break;
    case REDIS_REPLY_STRING:
      v.kind = RedisValue::Kind::String;
      v.text.assign(r->str, r->len);
      break;
    case REDIS_REPLY_STATUS:
      v.kind = RedisValue::Kind::Status;
      v.text.assign(r->str, r->len);
      break;
    case REDIS_REPLY_ERROR:
      v.kind = RedisValue::Kind::Error;
      v.text.assign(r->str, r->len);
      break;
    case REDIS_REPLY_ARRAY:
      v.kind = RedisValue::Kind::Array;
      v.items.reserve(r->elements);
      for (size_t i = 0; i < r->elements; ++i) v.items.push_back(Copy(r->element[i]));
      break;
    default:
      v.kind = RedisValue::Kind::Nil;
  }
  return v;
}

void Append(redisContext* c, const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  argv.reserve(args.size());
  lengths.reserve(args.size());
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lengths.push_back(a.size());
  }
  redisAppendCommandArgv(c, static_cast<int>(args.size()), argv.data(), lengths.data());
}

}  // namespace

std::string RedisValue::str() const {
  if (kind == Kind::Integer) return std::to_string(integer);
  if (kind == Kind::String || kind == Kind::Status) return text;
  return {};
}

std::optional<long long> RedisValue::number() const {
  if (kind == Kind::Integer) return integer;
  if (kind != Kind::String) return std::nullopt;
  long long out = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return out;
}

bool ParseRedisAddress(const std::string& text, RedisAddress& address, std::string& why) {
  const std::size_t colon = text.rfind(':');
  const std::string host = colon == std::string::npos ? std::string() : text.substr(0, colon);
  const std::string port = colon == std::string::npos ? text : text.substr(colon + 1);
  int value = 0;
  const auto [p, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || ec != std::errc() || p != port.data() + port.size() || value < 1 || value > kMaxPort) {
    why = "a Redis address is HOST:PORT with a port from 1 to 65535, got \"" + text + "\"";
    return false;
  }
  if (!host.empty()) address.host = host;
  address.port = value;
  return true;
}

Redis::Redis(RedisAddress address) : address_(std::move(address)) {}

Redis::~Redis() {
  if (context_) redisFree(context_);
}

bool Redis::Connect() {
  if (context_) return true;
  redisContext* c = redisConnectWithTimeout(address_.host.c_str(), address_.port, ToTimeval(address_.timeout));
  if (!c || c->err) {
    lastError_ = c ? c->errstr : "no memory for a Redis connection";
    if (c) redisFree(c);
    return false;
  }
  redisSetTimeout(c, ToTimeval(address_.timeout));
  context_ = c;
  return true;
}

void Redis::Drop(const std::string& why) {
  lastError_ = why;
  if (context_) redisFree(context_);
  context_ = nullptr;
}

std::optional<RedisValue> Redis::Take() {
  void* raw = nullptr;
  if (redisGetReply(context_, &raw) != REDIS_OK || !raw) {
    Drop(context_->errstr[0] ? context_->errstr : "Redis went away");
    return std::nullopt;
  }
  auto* reply = static_cast<redisReply*>(raw);
  RedisValue v = Copy(reply);
  freeReplyObject(reply);
  return v;
}

std::optional<RedisValue> Redis::Command(const std::vector<std::string>& args) {
  std::optional<std::vector<RedisValue>> replies = Pipeline({args});
  if (!replies) return std::nullopt;
  return std::move(replies->front());
}

std::optional<std::vector<RedisValue>> Redis::Pipeline(const std::vector<std::vector<std::string>>& commands) {
  // A connection kept from before a restart of Redis fails at its first use, before the new
  // Redis has seen anything: that one failure is met with a new connection and a second try.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool kept = context_ != nullptr;
    if (!Connect()) return std::nullopt;
    for (const auto& args : commands) Append(context_, args);
    std::vector<RedisValue> replies;
    replies.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
      std::optional<RedisValue> v = Take();
      if (!v) break;
      replies.push_back(std::move(*v));
    }
    if (replies.size() == commands.size()) return replies;
    if (!kept || !replies.empty()) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<RedisValue> Redis::BlockingCommand(const std::vector<std::string>& args,
                                                 std::chrono::milliseconds extra) {
  if (!Connect()) return std::nullopt;
  redisSetTimeout(context_, ToTimeval(address_.timeout + extra));
  std::optional<RedisValue> v = Command(args);
  if (context_) redisSetTimeout(context_, ToTimeval(address_.timeout));
  return v;
}

std::optional<RedisValue> Redis::Script(std::string_view script, const std::vector<std::string>& keys,
                                        const std::vector<std::string>& args) {
  static std::mutex digestsLock;
  static std::unordered_map<std::string_view, std::string> digests;
  std::string digest;
  {
    std::lock_guard lock(digestsLock);
    auto [it, fresh] = digests.try_emplace(script);
    if (fresh) it->second = ScriptDigest(script);
    digest = it->second;
  }
  std::vector<std::string> command{"EVALSHA", digest, std::to_string(keys.size())};
  command.insert(command.end(), keys.begin(), keys.end());
  command.insert(command.end(), args.begin(), args.end());
  std::optional<RedisValue> v = Command(command);
  if (v && v->error() && v->text.rfind("NOSCRIPT", 0) == 0) {
    command[0] = "EVAL";
    command[1] = std::string(script);
    v = Command(command);
  }
  return v;
}

std::string ScriptDigest(std::string_view text) {
  unsigned char sum[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), sum);
  std::string hex;
  char two[3];
  for (unsigned char b : sum) {
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  return hex;
}

}  // namespace glint::board
