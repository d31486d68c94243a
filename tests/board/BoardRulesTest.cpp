// The board's rules that need no Redis: its command line, its secrets and names, how a run is
// told from another, and what a verifier decides from a replay.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "BoardTestSupport.h"
#include "server/ReplayCheck.h"
#include "server/Secrets.h"
#include "server/ServerOptions.h"
#include "server/TopCache.h"
#include "server/Verifier.h"

namespace glint::board {
namespace {

TEST(BoardOptions, WrongCommandLinesAreRefusedWithTheirReason) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--port"}, "--port needs a value"},
      {{"--port", "70000"}, "--port wants a whole number from 0 to 65535"},
      {{"--verifiers", "-1"}, "--verifiers wants a whole number from 0 to 256"},
      {{"--verifiers", "x"}, "--verifiers wants a whole number"},
      {{"--redis", "host:"}, "a Redis address is HOST:PORT"},
      {{"--redis", "host:0"}, "a Redis address is HOST:PORT"},
      {{"--claim-timeout", "0"}, "--claim-timeout wants seconds above zero"},
      {{"--claim-timeout", "nan"}, "--claim-timeout wants seconds above zero"},
      {{"--prefix", "a b"}, "--prefix wants letters"},
      {{"--prefix", "x{y}"}, "--prefix wants letters"},
      {{"--max-request-bytes", "10"}, "--max-request-bytes wants a whole number from 1024"},
      {{"--top-cache-ms", "-1"}, "--top-cache-ms wants a whole number from 0 to 60000"},
      {{"--allow-origin", "a\r\nX-Evil: 1"}, "--allow-origin wants one origin"},
      {{"--bogus"}, "unknown option \"--bogus\""},
  };
  for (const Case& c : cases) {
    ServerOptions o;
    std::string error;
    EXPECT_FALSE(ParseServerOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(BoardOptions, TheVerifiersItStartsShareItsStore) {
  ServerOptions o;
  std::string error;
  ASSERT_TRUE(ParseServerOptions({"--redis", "10.0.0.5:7000", "--prefix", "weekly", "--claim-timeout", "2.5",
                                  "--verifiers", "3", "--runs-per-minute", "4"},
                                 o, error))
      << error;
  EXPECT_EQ(o.verifiers, 3);
  EXPECT_EQ(o.verifier.redis.host, "10.0.0.5");
  EXPECT_EQ(o.verifier.redis.port, 7000);
  EXPECT_EQ(o.verifier.store.prefix, "weekly");
  EXPECT_EQ(o.verifier.claimTimeout, std::chrono::milliseconds(2500));
  ServerOptions child;
  ASSERT_TRUE(ParseServerOptions(VerifierArguments(o), child, error)) << error;
  EXPECT_TRUE(child.verifierOnly);
  EXPECT_EQ(child.verifier.redis.host, "10.0.0.5");
  EXPECT_EQ(child.verifier.redis.port, 7000);
  EXPECT_EQ(child.verifier.store.prefix, "weekly");
  EXPECT_EQ(child.verifier.claimTimeout, std::chrono::milliseconds(2500));
}

TEST(BoardSecrets, TokensAreLongRandomAndKeptOnlyAsDigests) {
  std::set<std::string> tokens;
  for (int i = 0; i < 100; ++i) {
    const std::string t = NewToken();
    EXPECT_TRUE(IsTokenText(t)) << t;
    tokens.insert(t);
  }
  EXPECT_EQ(tokens.size(), 100u);
  EXPECT_FALSE(IsTokenText("ABC"));
  EXPECT_FALSE(IsTokenText(std::string(64, 'G')));
  // The digest the board keeps is SHA-256 (FIPS 180-2's "abc" example).
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(BoardSecrets, NamesAreGlintAndFourPlainCharacters) {
  const std::regex form("Glint[ABCDEFGHJKMNPQRSTUVWXYZ23456789]{4}");
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) {
    const std::string n = NewPlayerName();
    EXPECT_TRUE(std::regex_match(n, form)) << n;
    names.insert(n);
  }
  EXPECT_GT(names.size(), 150u) << "names are drawn, not counted";
}

TEST(BoardTopCache, AnAnswerIsServedForItsLifeAndForItsRowCountOnly) {
  using namespace std::chrono_literals;
  TopCache cache(100ms, 100);
  const TopCache::Clock::time_point t0{};
  EXPECT_FALSE(cache.Find(10, t0)) << "nothing read yet";
  cache.Keep(10, "ten", t0);
  EXPECT_EQ(cache.Find(10, t0 + 99ms), "ten");
  EXPECT_FALSE(cache.Find(10, t0 + 100ms)) << "too old: read again";
  EXPECT_FALSE(cache.Find(3, t0 + 1ms)) << "another row count is another answer";
  EXPECT_FALSE(cache.Find(10, t0 - 1ms)) << "a clock seen going back serves nothing";
  cache.Keep(10, "newer", t0 + 150ms);
  EXPECT_EQ(cache.Find(10, t0 + 200ms), "newer");
  // Row counts outside the board's range are never kept.
  cache.Keep(101, "x", t0);
  EXPECT_FALSE(cache.Find(101, t0));
  EXPECT_FALSE(cache.Find(-1, t0));

  TopCache off(0ms, 100);
  off.Keep(10, "ten", t0);
  EXPECT_FALSE(off.Find(10, t0)) << "a life of zero keeps nothing";
}

TEST(RunIdentity, TheSameRunPaddedOrResentHasTheSameFingerprint) {
  const test::RecordedRun& run = test::PlayerRun(1, 2);
  ASSERT_GT(run.score, 0);
  const ReplayOutcome outcome = ReplayRecordingText(run.recording, {});
  ASSERT_TRUE(outcome.played) << outcome.reason;
  ASSERT_EQ(outcome.score, run.score);
  const std::string print = RunFingerprint(run.recording, outcome.gameOverFrame);
  ASSERT_FALSE(print.empty());
  EXPECT_EQ(RunFingerprint(test::Padded(run.recording, 500), outcome.gameOverFrame), print);
  EXPECT_NE(RunFingerprint(run.recording, outcome.gameOverFrame - 1), print);
  const test::RecordedRun& other = test::PlayerRun(2, 2);
  const ReplayOutcome otherOutcome = ReplayRecordingText(other.recording, {});
  EXPECT_NE(RunFingerprint(other.recording, otherOutcome.gameOverFrame), print);
}

TEST(RunIdentity, ReplaysStopAtTheirLimits) {
  const test::RecordedRun& run = test::PlayerRun(1, 2);
  ReplayLimits shortClock;
  shortClock.maxGameSeconds = 3;
  const ReplayOutcome capped = ReplayRecordingText(run.recording, shortClock);
  EXPECT_TRUE(capped.played);
  EXPECT_TRUE(capped.cappedAtLimit);
  EXPECT_FALSE(capped.runTooLong);
  EXPECT_FALSE(capped.score) << "no game over within three seconds";
  ReplayLimits fewFrames;
  fewFrames.maxFrames = 100;
  const ReplayOutcome refused = ReplayRecordingText(run.recording, fewFrames);
  EXPECT_FALSE(refused.played);
  EXPECT_NE(refused.reason.find("more than the board replays"), std::string::npos) << refused.reason;
}

TEST(RunIdentity, ARunsLengthCountsFromItsOwnStart) {
  // Two games in one session: the second run's recording holds the first run before it.
  const test::RecordedRun& session = test::PlayerRun(1, 2, 2);
  const ReplayOutcome whole = ReplayRecordingText(session.recording, {});
  ASSERT_TRUE(whole.played) << whole.reason;
  ASSERT_EQ(whole.score, session.score);
  ASSERT_GT(whole.runSeconds, 1.0);
  ASSERT_GT(whole.gameSeconds, whole.runSeconds + 1.0) << "the first run comes before the second";

  // A cap on a run just above the second run's length lets it through, however long the
  // session before it was; just below, it is too long.
  ReplayLimits roomy;
  roomy.maxRunSeconds = whole.runSeconds + 0.5;
  const ReplayOutcome within = ReplayRecordingText(session.recording, roomy);
  EXPECT_FALSE(within.cappedAtLimit);
  EXPECT_FALSE(within.runTooLong);
  EXPECT_EQ(within.score, session.score);

  ReplayLimits tight;
  tight.maxRunSeconds = whole.runSeconds - 0.5;
  const ReplayOutcome tooLong = ReplayRecordingText(session.recording, tight);
  EXPECT_FALSE(tooLong.cappedAtLimit) << "the whole recording is played";
  EXPECT_TRUE(tooLong.runTooLong);
}

TEST(RunIdentity, AVerifierDecidesFromTheReplay) {
  BoardStore::Claimed run;
  run.claim = 12;
  struct Case {
    const char* name;
    ReplayOutcome outcome;
    bool verified;
    const char* reason;
  };
  auto played = [](std::optional<int> score, bool capped, bool runTooLong = false) {
    ReplayOutcome o;
    o.played = true;
    o.score = score;
    o.cappedAtLimit = capped;
    o.runTooLong = runTooLong;
    o.gameOverFrame = 10;
    return o;
  };
  ReplayOutcome refused;
  refused.reason = "the recording is damaged (its checksum does not match)";
  const Case cases[] = {
      {"the claimed score", played(12, false), true, ""},
      {"a claim above the replay", played(11, false), false, "the replay scored 11, the claim was 12"},
      {"a claim below the replay", played(13, false), false, "the replay scored 13, the claim was 12"},
      {"no game over", played(std::nullopt, false), false, "ends before its run is over"},
      {"a run past its limit", played(12, false, true), false, "an hour of game clock"},
      {"a session past its limit", played(std::nullopt, true), false, "eight hours of game clock"},
      {"not replayable", refused, false, "checksum"},
  };
  for (const Case& c : cases) {
    const BoardStore::Verdict v = Judge(run, c.outcome);
    EXPECT_EQ(v.verified, c.verified) << c.name;
    EXPECT_NE(v.reason.find(c.reason), std::string::npos) << c.name << ": " << v.reason;
  }
}

}  // namespace
}  // namespace glint::board
