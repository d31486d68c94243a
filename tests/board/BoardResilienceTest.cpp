// The board when parts of it fail: a verifier killed in the middle of a replay, and Redis
// killed and started again while runs keep coming in.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "BoardTestSupport.h"
#include "ScratchFolder.h"

namespace glint::test {
namespace {

using nlohmann::json;

TEST(BoardResilience, ARunWhoseVerifierIsKilledIsVerifiedByAnother) {
  ScratchFolder folder;
  RedisServer redis(folder.File("redis"));
  BoardServer board(folder.path(), redis, {"--verifiers", "0"});
  ASSERT_GT(board.port(), 0) << board.Err();
  // Two verifiers of their own, which give up on a silent one after a second.
  const std::vector<std::string> quick{"--claim-timeout", "1"};
  std::unique_ptr<Process> first = StartVerifier(folder.path(), "first", redis, quick);
  std::unique_ptr<Process> second;

  // The run with a minute of idle frames after its game over: a replay long enough to be cut.
  const RecordedRun& run = PlayerRun(1, 2);
  const TestPlayer player = Register(board.port());
  const HttpReply sent = SubmitRun(board.port(), player, run.score, Padded(run.recording, 60 * 60));
  ASSERT_EQ(sent.status, 202) << sent.body.dump();
  const std::string id = sent.body["run"];
  ASSERT_TRUE(WaitFor([&] { return first->Err().find("replaying run " + id) != std::string::npos; },
                      std::chrono::seconds(30)))
      << first->Err();
  second = StartVerifier(folder.path(), "second", redis, quick);
  first->Kill(SIGKILL);
  EXPECT_EQ(HttpGet(board.port(), "/v1/runs/" + id).body.value("state", ""), "pending");

  const json verdict = WaitForVerdict(board.port(), id, std::chrono::seconds(120));
  EXPECT_EQ(verdict.value("state", ""), "verified") << verdict.dump() << second->Err();
  EXPECT_EQ(verdict.value("score", -1), run.score);
  EXPECT_NE(second->Err().find("replaying run " + id), std::string::npos) << second->Err();
  EXPECT_NE(second->Err().find("run " + id + " verified"), std::string::npos);
  const json top = HttpGet(board.port(), "/v1/board?top=10").body["entries"];
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].value("score", -1), run.score);
}

TEST(BoardResilience, RedisRestartedUnderLoadLosesNoAcknowledgedRun) {
  ScratchFolder folder;
  RedisServer redis(folder.File("redis"));
  // No verifiers: every acknowledged run must still be waiting in the stream afterwards.
  BoardServer board(folder.path(), redis, {"--verifiers", "0", "--runs-per-minute", "100000"});
  ASSERT_GT(board.port(), 0) << board.Err();
  const std::string base = PlayerRun(1, 2).recording;
  const TestPlayer player = Register(board.port());
  ASSERT_FALSE(player.token.empty());

  std::mutex lock;
  std::set<std::string> acknowledged;
  std::atomic<int> unavailable{0}, acceptedAfterRestart{0}, other{0};
  std::atomic<bool> restarted{false}, stop{false};
  std::atomic<long long> next{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c) {
    clients.emplace_back([&] {
      while (!stop) {
        const HttpReply r = SubmitRun(board.port(), player, 1, Padded(base, ++next));
        if (r.status == 202) {
          std::lock_guard guard(lock);
          acknowledged.insert(r.body["run"].get<std::string>());
          if (restarted) ++acceptedAfterRestart;
        } else if (r.status == 503) {
          ++unavailable;
          EXPECT_NE(r.body.value("error", "").find("cannot be reached"), std::string::npos);
        } else {
          ++other;
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  redis.Crash();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_EQ(HttpGet(board.port(), "/v1/health").status, 503);
  EXPECT_EQ(HttpGet(board.port(), "/v1/board?top=3").status, 503);
  redis.Restart();
  restarted = true;
  // The board recovers by itself: runs are taken again without a restart of glint-board.
  EXPECT_TRUE(WaitFor([&] { return acceptedAfterRestart > 20; }, std::chrono::seconds(30)));
  stop = true;
  for (std::thread& t : clients) t.join();

  EXPECT_GT(unavailable, 0) << "runs sent while Redis was away were answered 503";
  EXPECT_EQ(other, 0);
  EXPECT_EQ(HttpGet(board.port(), "/v1/health").status, 200);
  ASSERT_GT(acknowledged.size(), 40u);
  for (const std::string& id : acknowledged) {
    const HttpReply r = HttpGet(board.port(), "/v1/runs/" + id);
    EXPECT_EQ(r.status, 200) << "run " << id << " was acknowledged and lost";
    EXPECT_EQ(r.body.value("state", ""), "pending") << id;
  }
  board::Redis client(redis.address());
  const auto length = client.Command({"XLEN", "glint:runs"});
  ASSERT_TRUE(length);
  // A run written just as Redis died may have lost only its answer: it is there, unacknowledged.
  EXPECT_GE(length->integer, static_cast<long long>(acknowledged.size())) << "every run still waits to be verified";
}

}  // namespace
}  // namespace glint::test
