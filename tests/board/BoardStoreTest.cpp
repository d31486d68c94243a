// The board's data in a real Redis: order, ties, one row per player, rows around a player,
// a run counted once however often it is decided, and limits that change nothing.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "ScratchFolder.h"
#include "server/BoardStore.h"

namespace glint::board {
namespace {

class BoardStoreTest : public ::testing::Test {
 protected:
  test::ScratchFolder folder;
  test::RedisServer redisServer{folder.File("redis")};
  Redis redis{redisServer.address()};
  BoardStore store{redis, StoreSettings{}};

  std::string Player() {
    BoardStore::NewPlayer p;
    EXPECT_EQ(store.CreatePlayer("127.0.0.1", p), StoreStatus::Ok);
    return p.id;
  }
  // A run of `player` sent and verified with `score` (each recording is new).
  std::string Verified(const std::string& player, int score) {
    BoardStore::Submission sent;
    EXPECT_EQ(store.SubmitRun(player, score, "recording " + std::to_string(++runs), sent), StoreStatus::Ok);
    Decide(BoardStore::Verdict{true, score, {}, "print " + std::to_string(runs)});
    return sent.run;
  }
  // Takes the next run off the stream and stores `verdict` for it.
  std::string Decide(const BoardStore::Verdict& verdict) {
    EXPECT_EQ(store.EnsureGroup(), StoreStatus::Ok);
    std::optional<BoardStore::Claimed> claimed;
    EXPECT_EQ(store.Claim("tester", std::chrono::seconds(60), std::chrono::milliseconds(10), claimed), StoreStatus::Ok);
    EXPECT_TRUE(claimed);
    if (!claimed) return {};
    std::string state;
    EXPECT_EQ(store.Finalize(*claimed, verdict, state), StoreStatus::Ok);
    return state;
  }
  std::vector<std::pair<std::string, long long>> TopRows(int n = 10) {
    std::vector<BoardEntry> entries;
    EXPECT_EQ(store.Top(n, entries), StoreStatus::Ok);
    std::vector<std::pair<std::string, long long>> rows;
    for (const BoardEntry& e : entries) rows.emplace_back(e.player, e.score);
    return rows;
  }
  int runs = 0;
};

TEST_F(BoardStoreTest, HigherScoresFirstAndTheEarlierVerifiedRunFirstOnATie) {
  const std::string a = Player(), b = Player(), c = Player();
  Verified(b, 7);
  Verified(a, 9);
  Verified(c, 7);  // the same as b's, verified later
  using Rows = std::vector<std::pair<std::string, long long>>;
  EXPECT_EQ(TopRows(), (Rows{{a, 9}, {b, 7}, {c, 7}}));
  // b beats its own best later on: its new row is verified after c's.
  Verified(b, 9);
  EXPECT_EQ(TopRows(), (Rows{{a, 9}, {b, 9}, {c, 7}})) << "one row per player, the old one gone";
  Verified(a, 3);
  EXPECT_EQ(TopRows(), (Rows{{a, 9}, {b, 9}, {c, 7}})) << "a lower run leaves the best";
  EXPECT_EQ(TopRows(2), (Rows{{a, 9}, {b, 9}}));
}

TEST_F(BoardStoreTest, RowsAroundAPlayerAndRanksOfRuns) {
  std::vector<std::string> players;
  for (int score = 10; score >= 1; --score) {
    players.push_back(Player());
    Verified(players.back(), score * 10);
  }
  std::vector<BoardEntry> rows;
  std::optional<long long> rank;
  ASSERT_EQ(store.Around(players[5], 2, rows, rank), StoreStatus::Ok);
  EXPECT_EQ(rank, 6);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.front().rank, 4);
  EXPECT_EQ(rows[2].player, players[5]);
  EXPECT_EQ(rows.back().score, 30);
  ASSERT_EQ(store.Around(players[0], 2, rows, rank), StoreStatus::Ok);
  EXPECT_EQ(rows.size(), 3u) << "the top of the board cuts the rows above";
  const std::string newcomer = Player();
  ASSERT_EQ(store.Around(newcomer, 2, rows, rank), StoreStatus::Ok);
  EXPECT_FALSE(rank);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(store.Around("999999", 2, rows, rank), StoreStatus::NotFound);

  const std::string run = Verified(newcomer, 55);
  BoardStore::RunStatus status;
  ASSERT_EQ(store.GetRun(run, status), StoreStatus::Ok);
  EXPECT_EQ(status.state, "verified");
  EXPECT_EQ(status.score, 55);
  EXPECT_EQ(status.rank, 6);
  const std::string lower = Verified(newcomer, 25);
  ASSERT_EQ(store.GetRun(lower, status), StoreStatus::Ok);
  EXPECT_EQ(status.rank, 10) << "where its score would stand: below every higher score";
}

TEST_F(BoardStoreTest, ARunIsCountedOnceWhoeverDecidesIt) {
  const std::string p = Player();
  BoardStore::Submission sent;
  ASSERT_EQ(store.SubmitRun(p, 40, "the run", sent), StoreStatus::Ok);
  ASSERT_EQ(store.EnsureGroup(), StoreStatus::Ok);
  std::optional<BoardStore::Claimed> first, second;
  ASSERT_EQ(store.Claim("slow", std::chrono::seconds(60), std::chrono::milliseconds(10), first), StoreStatus::Ok);
  ASSERT_TRUE(first);
  // The first verifier goes quiet: after the timeout another takes the run over.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ASSERT_EQ(store.Claim("other", std::chrono::milliseconds(50), std::chrono::milliseconds(10), second),
            StoreStatus::Ok);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->run, first->run);
  std::string state;
  ASSERT_EQ(store.Finalize(*second, {true, 40, {}, "print"}, state), StoreStatus::Ok);
  EXPECT_EQ(state, "verified");
  // The first one comes back late with another verdict: it changes nothing.
  ASSERT_EQ(store.Finalize(*first, {false, 12, "late", {}}, state), StoreStatus::Ok);
  EXPECT_EQ(state, "verified");
  BoardStore::RunStatus status;
  ASSERT_EQ(store.GetRun(sent.run, status), StoreStatus::Ok);
  EXPECT_EQ(status.score, 40);
  EXPECT_EQ(TopRows().size(), 1u);
  const auto length = redis.Command({"XLEN", store.StreamKey()});
  ASSERT_TRUE(length);
  EXPECT_EQ(length->integer, 0) << "a decided run leaves the stream";
}

TEST_F(BoardStoreTest, TheSameFramesVerifiedAgainAreRejected) {
  const std::string a = Player(), b = Player();
  BoardStore::Submission sent;
  ASSERT_EQ(store.SubmitRun(a, 30, "a's recording", sent), StoreStatus::Ok);
  EXPECT_EQ(Decide({true, 30, {}, "same frames"}), "verified");
  ASSERT_EQ(store.SubmitRun(b, 30, "a's recording with idle frames added", sent), StoreStatus::Ok);
  EXPECT_EQ(Decide({true, 30, {}, "same frames"}), "rejected");
  BoardStore::RunStatus status;
  ASSERT_EQ(store.GetRun(sent.run, status), StoreStatus::Ok);
  EXPECT_NE(status.reason.find("the same run as run"), std::string::npos) << status.reason;
  EXPECT_EQ(TopRows().size(), 1u) << "b gets no row from a's run";
}

TEST_F(BoardStoreTest, LimitsAndDuplicatesChangeNothing) {
  StoreSettings strict;
  strict.runsPerMinute = 2;
  strict.playersPerMinute = 1;
  BoardStore limited(redis, strict);
  BoardStore::NewPlayer p;
  ASSERT_EQ(limited.CreatePlayer("10.1.1.1", p), StoreStatus::Ok);
  BoardStore::Submission sent;
  ASSERT_EQ(limited.SubmitRun(p.id, 1, "one", sent), StoreStatus::Ok);
  const std::string firstRun = sent.run;
  ASSERT_EQ(limited.SubmitRun(p.id, 2, "two", sent), StoreStatus::Ok);
  const auto before = redisServer.Snapshot();
  BoardStore::NewPlayer again;
  EXPECT_EQ(limited.CreatePlayer("10.1.1.1", again), StoreStatus::RateLimited);
  EXPECT_EQ(limited.SubmitRun(p.id, 3, "three", sent), StoreStatus::RateLimited);
  EXPECT_EQ(limited.SubmitRun(p.id, 1, "one", sent), StoreStatus::Duplicate);
  EXPECT_EQ(sent.run, firstRun);
  EXPECT_TRUE(sent.duplicateIsOwn);
  EXPECT_EQ(redisServer.Snapshot(), before);
}

}  // namespace
}  // namespace glint::board
