#pragma once
// The board's data in Redis. Keys, under a prefix ("glint" unless told):
//   PREFIX:player:ID      hash: name, token (the SHA-256 of the player's token), best, member
//   PREFIX:token:SHA256   the player's id, by the digest of their token
//   PREFIX:run:ID         hash: player, claim, state (pending|verified|rejected), score, reason
//   PREFIX:recording:SHA  the run sent with exactly this recording (one run per recording)
//   PREFIX:runprint:SHA   the verified run that played exactly these frames (see Verifier)
//   PREFIX:board          sorted set: one member per player, scored with their best verified run
//   PREFIX:runs           stream of the runs waiting for verification; group "verifiers"
//   PREFIX:next:player, PREFIX:next:run, PREFIX:next:seq   counters
//   PREFIX:rate:runs:PLAYER:MINUTE, PREFIX:rate:players:ADDRESS:MINUTE   request counters
// A board member is "SEQ:PLAYER:NAME", SEQ 13 hex digits counting down with each verified
// best, so that among equal scores (read highest first) the earlier verified run comes first.
// Every change is one Lua script, so a change is whole or not made at all, and a run is
// counted once however many verifiers finish it.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "server/Redis.h"

namespace glint::board {

struct StoreSettings {
  std::string prefix = "glint";
  /// Runs a player may send in one minute of the clock.
  int runsPerMinute = 10;
  /// Players one address may register in one minute of the clock.
  int playersPerMinute = 30;
};

enum class StoreStatus {
  Ok,
  Unavailable,  ///< Redis cannot be reached
  RateLimited,
  Duplicate,
  NotFound,
};

struct BoardEntry {
  long long rank = 0;
  std::string player;
  std::string name;
  long long score = 0;
};

class BoardStore {
 public:
  static constexpr const char* kGroup = "verifiers";

  BoardStore(Redis& redis, StoreSettings settings);

  // ---- the API's side ----
  struct NewPlayer {
    std::string id, token, name;
  };
  StoreStatus CreatePlayer(const std::string& clientAddress, NewPlayer& out);
  /// The player whose token this is; NotFound for a token no player has.
  StoreStatus Authenticate(const std::string& token, std::string& player);
  struct Submission {
    std::string run;          ///< the new run (Ok), or the run that has this recording (Duplicate)
    bool duplicateIsOwn = false;  ///< Duplicate: that run is the same player's
  };
  /// Queues a run for verification; RateLimited and Duplicate change nothing.
  StoreStatus SubmitRun(const std::string& player, int claim, const std::string& recording, Submission& out);
  struct RunStatus {
    std::string player;
    std::string state;
    int claim = 0;
    std::optional<long long> score;
    std::optional<long long> rank;
    std::string reason;
  };
  StoreStatus GetRun(const std::string& run, RunStatus& out);
  /// The best `n` rows, best first.
  StoreStatus Top(int n, std::vector<BoardEntry>& out);
  /// The player's own row with `n` rows on each side; `rank` stays empty for a player with no
  /// verified run. NotFound for a player the board does not know.
  StoreStatus Around(const std::string& player, int n, std::vector<BoardEntry>& out, std::optional<long long>& rank);

  // ---- the verifiers' side ----
  struct Claimed {
    std::string entry;  ///< the stream entry's id
    std::string run, player, recording;
    int claim = 0;
  };
  /// Makes the stream and its consumer group unless they are there.
  StoreStatus EnsureGroup();
  /// Takes one run: first one that another verifier claimed more than `idle` ago and never
  /// finished (it died), else a new one, waiting up to `block` for it. Ok with nothing in
  /// `out` when there was none.
  StoreStatus Claim(const std::string& consumer, std::chrono::milliseconds idle, std::chrono::milliseconds block,
                    std::optional<Claimed>& out);
  /// Tells the others this consumer is still at work on `entry`.
  StoreStatus Heartbeat(const std::string& consumer, const std::string& entry);
  struct Verdict {
    bool verified = false;
    std::optional<int> score;  ///< the replay's, when it played
    std::string reason;        ///< why it was rejected
    std::string fingerprint;   ///< of the frames the run played (empty: none)
  };
  /// Stores the verdict, raises the player's best when a verified run beats it, and takes the
  /// run off the stream. A run already decided (by a verifier thought dead) is left as it is;
  /// `state` is what the run holds afterwards.
  StoreStatus Finalize(const Claimed& run, const Verdict& verdict, std::string& state);

  // ---- keys (tests and benchmarks fill them directly) ----
  std::string Key(const std::string& rest) const { return settings_.prefix + ":" + rest; }
  std::string BoardKey() const { return Key("board"); }
  std::string StreamKey() const { return Key("runs"); }
  /// The board member of a player's best verified run, the `seq`th verified best.
  static std::string Member(long long seq, const std::string& player, const std::string& name);

 private:
  Redis& redis_;
  StoreSettings settings_;
  std::string autoclaimCursor_ = "0-0";
};

/// Milliseconds since the Unix epoch.
long long NowMilliseconds();

}  // namespace glint::board
