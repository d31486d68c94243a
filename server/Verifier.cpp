#include "server/Verifier.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace glint::board {

namespace {

// How much of the claim timeout passes between two words from a busy verifier.
constexpr int kHeartbeatsPerTimeout = 4;
constexpr std::chrono::milliseconds kRetryAfterOutage{500};
constexpr std::size_t kHostNameBytes = 256;

void Say(const std::string& line) {
  std::fprintf(stderr, "glint-board verifier: %s\n", line.c_str());
  std::fflush(stderr);
}

// Tells the group, from its own connection, that the run is still being worked on.
class Heartbeat {
 public:
  Heartbeat(const VerifierSettings& settings, const std::string& entry)
      : thread_([this, &settings, entry] { Beat(settings, entry); }) {}
  ~Heartbeat() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  void Beat(const VerifierSettings& settings, std::string entry) {
    Redis redis(settings.redis);
    BoardStore store(redis, settings.store);
    const auto every = settings.claimTimeout / kHeartbeatsPerTimeout;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, every, [this] { return done_; })) store.Heartbeat(settings.consumer, entry);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

std::string DefaultConsumerName() {
  char host[kHostNameBytes] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return std::string(host[0] ? host : "verifier") + "-" + std::to_string(::getpid());
}

BoardStore::Verdict Judge(const BoardStore::Claimed& run, const ReplayOutcome& outcome) {
  BoardStore::Verdict v;
  v.score = outcome.score;
  if (!outcome.played) {
    v.reason = outcome.reason;
  } else if (outcome.cappedAtLimit) {
    v.reason = "the recording goes on past what the board replays (eight hours of game clock)";
  } else if (!outcome.score) {
    v.reason = "the recording ends before its run is over";
  } else if (outcome.runTooLong) {
    v.reason = "the run lasted longer than the board verifies (an hour of game clock)";
  } else if (*outcome.score != run.claim) {
    v.reason = "the replay scored " + std::to_string(*outcome.score) + ", the claim was " + std::to_string(run.claim);
  } else {
    v.verified = true;
    v.fingerprint = RunFingerprint(run.recording, outcome.gameOverFrame);
  }
  return v;
}

void RunVerifier(const VerifierSettings& settings, const std::atomic<bool>& stop, std::atomic<bool>* replaying) {
  Redis redis(settings.redis);
  BoardStore store(redis, settings.store);
  bool away = false;
  auto outage = [&](const char* what) {
    if (!away) Say(std::string("Redis cannot be reached (") + redis.lastError() + ") " + what + "; waiting for it");
    away = true;
    std::this_thread::sleep_for(kRetryAfterOutage);
  };
  while (!stop) {
    if (store.EnsureGroup() != StoreStatus::Ok) {
      outage("at start");
      continue;
    }
    std::optional<BoardStore::Claimed> run;
    if (store.Claim(settings.consumer, settings.claimTimeout, settings.block, run) != StoreStatus::Ok) {
      outage("while waiting for runs");
      continue;
    }
    if (away) Say("Redis is back");
    away = false;
    if (!run) continue;
    Say("replaying run " + run->run + " (claim " + std::to_string(run->claim) + ")");
    ReplayOutcome outcome;
    {
      Heartbeat beat(settings, run->entry);
      if (replaying) *replaying = true;
      outcome = ReplayRecordingText(run->recording, settings.limits);
      if (replaying) *replaying = false;
    }
    const BoardStore::Verdict verdict = Judge(*run, outcome);
    // A verdict is kept until Redis takes it: the run stays claimed by this verifier meanwhile.
    std::string state;
    while (store.Finalize(*run, verdict, state) != StoreStatus::Ok && !stop) outage("with a verdict to store");
    if (state.empty()) break;  // stopped before the verdict could be stored: another takes the run
    if (away) Say("Redis is back");
    away = false;
    if (verdict.verified && state == "verified") {
      Say("run " + run->run + " verified: " + std::to_string(*verdict.score) + " points, " +
          std::to_string(outcome.gameSeconds) + " s of game clock in " + std::to_string(outcome.frames) + " frames");
    } else if (state == "rejected") {
      Say("run " + run->run + " rejected: " + (verdict.verified ? "the same run was sent before" : verdict.reason));
    } else {
      Say("run " + run->run + " was decided before (" + state + ")");
    }
  }
}

}  // namespace glint::board
