#include "server/BoardStore.h"

#include <cstdio>

#include "server/Secrets.h"

namespace glint::board {

namespace {

// Counters of requests live a little longer than their minute, then go by themselves.
constexpr const char* kRateKeySeconds = "120";
constexpr long long kMillisPerMinute = 60 * 1000;
// The first verified best's SEQ; each later one counts down from it (see the header).
constexpr long long kSeqTop = (1LL << 52) - 1;
constexpr int kSeqDigits = 13;

constexpr const char* kRegisterScript = R"lua(
local used = tonumber(redis.call('GET', KEYS[1]) or '0')
if used >= tonumber(ARGV[1]) then return {'rate'} end
redis.call('INCR', KEYS[1])
redis.call('EXPIRE', KEYS[1], ARGV[6])
local id = tostring(redis.call('INCR', KEYS[2]))
redis.call('HSET', ARGV[5] .. ':player:' .. id, 'name', ARGV[2], 'token', ARGV[3], 'created', ARGV[4])
redis.call('SET', ARGV[5] .. ':token:' .. ARGV[3], id)
return {'ok', id}
)lua";

// A recording already sent is answered with its run before any limit is counted: a game
// whose answer was lost sends the same run again.
constexpr const char* kSubmitScript = R"lua(
local prior = redis.call('GET', KEYS[2])
if prior then
  local owner = redis.call('HGET', ARGV[7] .. ':run:' .. prior, 'player') or ''
  return {'dup', prior, owner}
end
local used = tonumber(redis.call('GET', KEYS[1]) or '0')
if used >= tonumber(ARGV[1]) then return {'rate'} end
redis.call('INCR', KEYS[1])
redis.call('EXPIRE', KEYS[1], ARGV[8])
local id = tostring(redis.call('INCR', KEYS[3]))
redis.call('SET', KEYS[2], id)
redis.call('HSET', ARGV[7] .. ':run:' .. id, 'player', ARGV[2], 'claim', ARGV[3], 'state', 'pending',
           'submitted', ARGV[6])
redis.call('XADD', KEYS[4], '*', 'run', id, 'player', ARGV[2], 'claim', ARGV[3], 'recording', ARGV[5])
return {'ok', id}
)lua";

constexpr const char* kFinalizeScript = R"lua(
local function done()
  redis.call('XACK', KEYS[5], ARGV[5], ARGV[4])
  redis.call('XDEL', KEYS[5], ARGV[4])
end
local state = redis.call('HGET', KEYS[1], 'state')
if state ~= 'pending' then
  done()
  return state or 'missing'
end
local verdict, reason = ARGV[1], ARGV[3]
if verdict == 'verified' and ARGV[9] == '1' then
  local other = redis.call('GET', KEYS[6])
  if other and other ~= ARGV[7] then
    verdict = 'rejected'
    reason = 'the same run as run ' .. other .. ', sent again'
  else
    redis.call('SET', KEYS[6], ARGV[7])
  end
end
if verdict == 'verified' then
  local score = tonumber(ARGV[2])
  local best = tonumber(redis.call('HGET', KEYS[2], 'best') or '-1')
  if score > best then
    local seq = redis.call('INCR', KEYS[4])
    local name = redis.call('HGET', KEYS[2], 'name') or ''
    local old = redis.call('HGET', KEYS[2], 'member')
    if old then redis.call('ZREM', KEYS[3], old) end
    local member = string.format('%013x', tonumber(ARGV[10]) - seq) .. ':' .. ARGV[8] .. ':' .. name
    redis.call('ZADD', KEYS[3], score, member)
    redis.call('HSET', KEYS[2], 'best', score, 'member', member)
  end
end
redis.call('HSET', KEYS[1], 'state', verdict, 'score', ARGV[2], 'reason', reason, 'decided', ARGV[6])
done()
return verdict
)lua";

// A verified run's rank: its player's row when the run is that row's, else where its score
// would stand (one below every higher score).
constexpr const char* kRunStatusScript = R"lua(
local r = redis.call('HMGET', KEYS[1], 'player', 'state', 'claim', 'score', 'reason')
if not r[2] then return false end
local rank = false
if r[2] == 'verified' then
  local p = redis.call('HMGET', ARGV[1] .. ':player:' .. r[1], 'best', 'member')
  if p[1] and p[2] and tonumber(p[1]) == tonumber(r[4]) then
    local at = redis.call('ZREVRANK', KEYS[2], p[2])
    if at then rank = at + 1 end
  end
  if not rank then rank = redis.call('ZCOUNT', KEYS[2], '(' .. r[4], '+inf') + 1 end
end
return {r[1], r[2], r[3] or '0', r[4] or '', r[5] or '', rank}
)lua";

constexpr const char* kAroundScript = R"lua(
local player = redis.call('HMGET', KEYS[1], 'name', 'member')
if not player[1] then return {-1} end
local member = player[2]
if not member then return {0} end
local at = redis.call('ZREVRANK', KEYS[2], member)
if not at then return {0} end
local n = tonumber(ARGV[1])
local from = at - n
if from < 0 then from = 0 end
return {at + 1, from, redis.call('ZREVRANGE', KEYS[2], from, at + n, 'WITHSCORES')}
)lua";

// "SEQ:PLAYER:NAME" and its score, as ZREVRANGE ... WITHSCORES gives them from rank `first`.
std::vector<BoardEntry> ReadEntries(const RedisValue& rows, long long first) {
  std::vector<BoardEntry> out;
  for (std::size_t i = 0; i + 1 < rows.items.size(); i += 2) {
    const std::string& member = rows.items[i].text;
    const std::size_t a = member.find(':');
    const std::size_t b = a == std::string::npos ? a : member.find(':', a + 1);
    if (b == std::string::npos) continue;
    BoardEntry e;
    e.rank = first + static_cast<long long>(i / 2) + 1;
    e.player = member.substr(a + 1, b - a - 1);
    e.name = member.substr(b + 1);
    e.score = rows.items[i + 1].number().value_or(0);
    out.push_back(std::move(e));
  }
  return out;
}

// One stream entry, [id, [field, value, ...]]; nothing for an entry whose fields are gone.
std::optional<BoardStore::Claimed> ReadEntry(const RedisValue& entry) {
  if (entry.items.size() != 2 || entry.items[1].kind != RedisValue::Kind::Array) return std::nullopt;
  BoardStore::Claimed c;
  c.entry = entry.items[0].text;
  const auto& fields = entry.items[1].items;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    const std::string& key = fields[i].text;
    if (key == "run") c.run = fields[i + 1].text;
    if (key == "player") c.player = fields[i + 1].text;
    if (key == "recording") c.recording = fields[i + 1].text;
    if (key == "claim") c.claim = static_cast<int>(fields[i + 1].number().value_or(0));
  }
  if (c.run.empty()) return std::nullopt;
  return c;
}

std::string ScriptWord(const RedisValue& v, std::size_t i) {
  return v.kind == RedisValue::Kind::Array && i < v.items.size() ? v.items[i].str() : std::string();
}

}  // namespace

long long NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string BoardStore::Member(long long seq, const std::string& player, const std::string& name) {
  char head[32];
  std::snprintf(head, sizeof head, "%0*llx", kSeqDigits, static_cast<unsigned long long>(kSeqTop - seq));
  return std::string(head) + ":" + player + ":" + name;
}

BoardStore::BoardStore(Redis& redis, StoreSettings settings) : redis_(redis), settings_(std::move(settings)) {}

StoreStatus BoardStore::CreatePlayer(const std::string& clientAddress, NewPlayer& out) {
  out.token = NewToken();
  out.name = NewPlayerName();
  const std::string minute = std::to_string(NowMilliseconds() / kMillisPerMinute);
  const std::optional<RedisValue> v =
      redis_.Script(kRegisterScript, {Key("rate:players:" + clientAddress + ":" + minute), Key("next:player")},
                    {std::to_string(settings_.playersPerMinute), out.name, Sha256Hex(out.token),
                     std::to_string(NowMilliseconds()), settings_.prefix, kRateKeySeconds});
  if (!v || v->error()) return StoreStatus::Unavailable;
  if (ScriptWord(*v, 0) == "rate") return StoreStatus::RateLimited;
  out.id = ScriptWord(*v, 1);
  return out.id.empty() ? StoreStatus::Unavailable : StoreStatus::Ok;
}

StoreStatus BoardStore::Authenticate(const std::string& token, std::string& player) {
  const std::optional<RedisValue> v = redis_.Command({"GET", Key("token:" + Sha256Hex(token))});
  if (!v || v->error()) return StoreStatus::Unavailable;
  if (v->nil()) return StoreStatus::NotFound;
  player = v->str();
  return StoreStatus::Ok;
}

StoreStatus BoardStore::SubmitRun(const std::string& player, int claim, const std::string& recording,
                                  Submission& out) {
  const long long now = NowMilliseconds();
  const std::string minute = std::to_string(now / kMillisPerMinute);
  const std::optional<RedisValue> v = redis_.Script(
      kSubmitScript,
      {Key("rate:runs:" + player + ":" + minute), Key("recording:" + Sha256Hex(recording)), Key("next:run"),
       StreamKey()},
      {std::to_string(settings_.runsPerMinute), player, std::to_string(claim), "", recording, std::to_string(now),
       settings_.prefix, kRateKeySeconds});
  if (!v || v->error()) return StoreStatus::Unavailable;
  const std::string word = ScriptWord(*v, 0);
  if (word == "rate") return StoreStatus::RateLimited;
  out.run = ScriptWord(*v, 1);
  if (word == "dup") {
    out.duplicateIsOwn = ScriptWord(*v, 2) == player;
    return StoreStatus::Duplicate;
  }
  return out.run.empty() ? StoreStatus::Unavailable : StoreStatus::Ok;
}

StoreStatus BoardStore::GetRun(const std::string& run, RunStatus& out) {
  const std::optional<RedisValue> v = redis_.Script(kRunStatusScript, {Key("run:" + run), BoardKey()}, {settings_.prefix});
  if (!v || v->error()) return StoreStatus::Unavailable;
  if (v->nil() || v->items.size() < 6) return StoreStatus::NotFound;
  out.player = v->items[0].str();
  out.state = v->items[1].str();
  out.claim = static_cast<int>(v->items[2].number().value_or(0));
  out.score = v->items[3].number();
  out.reason = v->items[4].str();
  out.rank = v->items[5].kind == RedisValue::Kind::Integer ? std::optional<long long>(v->items[5].integer)
                                                           : std::nullopt;
  return StoreStatus::Ok;
}

StoreStatus BoardStore::Top(int n, std::vector<BoardEntry>& out) {
  const std::optional<RedisValue> v =
      redis_.Command({"ZREVRANGE", BoardKey(), "0", std::to_string(n - 1), "WITHSCORES"});
  if (!v || v->error()) return StoreStatus::Unavailable;
  out = ReadEntries(*v, 0);
  return StoreStatus::Ok;
}

StoreStatus BoardStore::Around(const std::string& player, int n, std::vector<BoardEntry>& out,
                               std::optional<long long>& rank) {
  const std::optional<RedisValue> v =
      redis_.Script(kAroundScript, {Key("player:" + player), BoardKey()}, {std::to_string(n)});
  if (!v || v->error() || v->items.empty()) return StoreStatus::Unavailable;
  const long long at = v->items[0].number().value_or(0);
  out.clear();
  rank.reset();
  if (at < 0) return StoreStatus::NotFound;
  if (at == 0 || v->items.size() < 3) return StoreStatus::Ok;
  rank = at;
  out = ReadEntries(v->items[2], v->items[1].number().value_or(0));
  return StoreStatus::Ok;
}

StoreStatus BoardStore::EnsureGroup() {
  const std::optional<RedisValue> v = redis_.Command({"XGROUP", "CREATE", StreamKey(), kGroup, "0", "MKSTREAM"});
  if (!v) return StoreStatus::Unavailable;
  if (v->error() && v->text.rfind("BUSYGROUP", 0) != 0) return StoreStatus::Unavailable;
  return StoreStatus::Ok;
}

StoreStatus BoardStore::Claim(const std::string& consumer, std::chrono::milliseconds idle,
                              std::chrono::milliseconds block, std::optional<Claimed>& out) {
  out.reset();
  // Runs whose verifier stopped answering for longer than `idle`: their entries are taken
  // over, oldest first; the cursor walks the whole list of runs in progress over the calls.
  std::optional<RedisValue> v = redis_.Command(
      {"XAUTOCLAIM", StreamKey(), kGroup, consumer, std::to_string(idle.count()), autoclaimCursor_, "COUNT", "1"});
  if (!v) return StoreStatus::Unavailable;
  if (v->error() && v->text.rfind("NOGROUP", 0) == 0) return EnsureGroup();
  if (v->error()) return StoreStatus::Unavailable;
  if (v->items.size() >= 2) {
    autoclaimCursor_ = v->items[0].text.empty() ? "0-0" : v->items[0].text;
    for (const RedisValue& entry : v->items[1].items) {
      if ((out = ReadEntry(entry))) return StoreStatus::Ok;
    }
  }
  v = redis_.BlockingCommand({"XREADGROUP", "GROUP", kGroup, consumer, "COUNT", "1", "BLOCK",
                              std::to_string(block.count()), "STREAMS", StreamKey(), ">"},
                             block);
  if (!v) return StoreStatus::Unavailable;
  if (v->error() && v->text.rfind("NOGROUP", 0) == 0) return EnsureGroup();
  if (v->error()) return StoreStatus::Unavailable;
  if (v->nil() || v->items.empty() || v->items[0].items.size() < 2) return StoreStatus::Ok;
  for (const RedisValue& entry : v->items[0].items[1].items) {
    if ((out = ReadEntry(entry))) return StoreStatus::Ok;
  }
  return StoreStatus::Ok;
}

StoreStatus BoardStore::Heartbeat(const std::string& consumer, const std::string& entry) {
  const std::optional<RedisValue> v =
      redis_.Command({"XCLAIM", StreamKey(), kGroup, consumer, "0", entry, "JUSTID"});
  return v && !v->error() ? StoreStatus::Ok : StoreStatus::Unavailable;
}

StoreStatus BoardStore::Finalize(const Claimed& run, const Verdict& verdict, std::string& state) {
  const std::string print = verdict.fingerprint.empty() ? std::string("none") : verdict.fingerprint;
  const std::optional<RedisValue> v = redis_.Script(
      kFinalizeScript,
      {Key("run:" + run.run), Key("player:" + run.player), BoardKey(), Key("next:seq"), StreamKey(),
       Key("runprint:" + print)},
      {verdict.verified ? "verified" : "rejected", verdict.score ? std::to_string(*verdict.score) : std::string(),
       verdict.reason, run.entry, kGroup, std::to_string(NowMilliseconds()), run.run, run.player,
       verdict.fingerprint.empty() ? "0" : "1", std::to_string(kSeqTop)});
  if (!v || v->error()) return StoreStatus::Unavailable;
  state = v->str();
  return StoreStatus::Ok;
}

}  // namespace glint::board
