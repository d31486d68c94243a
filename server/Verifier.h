#pragma once
// A verifier: takes runs from the board's stream (as one consumer of the group every verifier
// on every machine shares), replays each with the game's own code and stores the verdict.
// While a replay runs, a second connection tells the group every few seconds that this
// verifier is still at it; a verifier that dies stops telling, and after `claimTimeout`
// another one takes the run over. A run is decided once: a late verdict changes nothing.
#include <atomic>
#include <chrono>
#include <string>

#include "server/BoardStore.h"
#include "server/Redis.h"
#include "server/ReplayCheck.h"

namespace glint::board {

struct VerifierSettings {
  RedisAddress redis;
  StoreSettings store;
  ReplayLimits limits;
  /// How long a claimed run may go without word from its verifier before another takes it.
  std::chrono::milliseconds claimTimeout{30000};
  /// How long one wait for a new run lasts before the verifier looks for abandoned ones.
  std::chrono::milliseconds block{1000};
  /// This verifier's name in the group (unique on the board: host and process id).
  std::string consumer;
};

/// What a verifier decides for one claimed run, from its replay.
BoardStore::Verdict Judge(const BoardStore::Claimed& run, const ReplayOutcome& outcome);

/// Runs until `stop` is set: claims, replays and decides runs, one at a time. Waits and tries
/// again while Redis is away. Writes one line per run to stderr. `replaying`, when given, is
/// true while a replay runs.
void RunVerifier(const VerifierSettings& settings, const std::atomic<bool>& stop,
                 std::atomic<bool>* replaying = nullptr);

/// The consumer name for this process: "HOST-PID".
std::string DefaultConsumerName();

}  // namespace glint::board
