// The game itself on a board: glintrun with --board-url sends its runs as it plays, the board
// verifies them and shows them with exactly the scores of the game's trace; a board that
// cannot be reached holds nothing up, and the runs go out at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "BoardTestSupport.h"
#include "ScratchFolder.h"

namespace glint::test {
namespace {

using nlohmann::json;

std::vector<int> GameOverScores(const std::vector<json>& trace) {
  std::vector<int> scores;
  for (const json& e : trace) {
    if (e.value("event", "") == "game_over") scores.push_back(e.value("score", -1));
  }
  return scores;
}

std::vector<json> Events(const std::vector<json>& trace, const std::string& name) {
  std::vector<json> found;
  for (const json& e : trace) {
    if (e.value("event", "") == name) found.push_back(e);
  }
  return found;
}

std::size_t QueuedRuns(const std::string& dataDir) {
  std::error_code ec;
  std::size_t n = 0;
  for (const auto& f : std::filesystem::directory_iterator(dataDir + "/board-queue", ec)) n += f.path().extension() == ".run";
  return n;
}

TEST(GameOnBoard, TwoGamesOfTheBuiltInPlayerShowWithTheirTracesScores) {
  ScratchFolder folder;
  RedisServer redis(folder.File("redis"));
  BoardServer board(folder.path(), redis, {"--verifiers", "2"});
  ASSERT_GT(board.port(), 0) << board.Err();
  // Two games at once, each a player of its own; the first plays two runs.
  struct Game {
    std::string data, trace, err;
    std::vector<std::string> args;
    int code = -1;
  };
  Game games[2];
  for (int i = 0; i < 2; ++i) {
    Game& g = games[i];
    g.data = folder.File("data" + std::to_string(i));
    g.trace = folder.File("trace" + std::to_string(i) + ".jsonl");
    g.args = {"--seed", std::to_string(11 + i), "--autoplay", "--runs", i == 0 ? "2" : "1", "--autoplay-gates",
              i == 0 ? "2" : "3", "--data-dir", g.data, "--trace", g.trace, "--board-url", board.url()};
  }
  std::thread other([&] { games[1].code = RunGame(folder.path(), games[1].args, &games[1].err); });
  games[0].code = RunGame(folder.path(), games[0].args, &games[0].err);
  other.join();

  std::vector<std::pair<std::string, int>> expected;  // board name, best score in the trace
  for (Game& g : games) {
    ASSERT_EQ(g.code, 0) << g.err;
    const std::vector<json> trace = ReadTrace(g.trace);
    const std::vector<int> scores = GameOverScores(trace);
    ASSERT_FALSE(scores.empty());
    // Sent at each game over, never held back: every run left with a run id.
    EXPECT_EQ(Events(trace, "board_submit").size(), scores.size()) << g.err;
    EXPECT_EQ(QueuedRuns(g.data), 0u);
    const json me = json::parse(ReadText(g.data + "/board.json"), nullptr, false);
    ASSERT_TRUE(me.is_object());
    const json& entry = me["boards"][board.url()];
    expected.emplace_back(entry.value("name", ""), *std::max_element(scores.begin(), scores.end()));
    // The token stays in board.json, kept to its owner.
    const std::string token = entry.value("token", "");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(ReadText(g.trace).find(token), std::string::npos);
    EXPECT_EQ(g.err.find(token), std::string::npos);
    EXPECT_EQ(std::filesystem::status(g.data + "/board.json").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
  }
  // The first game's first run was verified while its second run played, and said so.
  const std::vector<json> first = ReadTrace(games[0].trace);
  const std::vector<json> results = Events(first, "board_result");
  ASSERT_FALSE(results.empty()) << games[0].err;
  EXPECT_EQ(results[0].value("state", ""), "verified");
  EXPECT_EQ(results[0].value("score", -1), GameOverScores(first)[0]);

  json top;
  ASSERT_TRUE(WaitFor(
      [&] {
        top = HttpGet(board.port(), "/v1/board?top=10").body["entries"];
        return top.size() == 2 && top[0].value("score", -1) == std::max(expected[0].second, expected[1].second) &&
               top[1].value("score", -1) == std::min(expected[0].second, expected[1].second);
      },
      std::chrono::seconds(90)))
      << top.dump() << board.Err();
  for (const auto& [name, score] : expected) {
    const bool shown = std::any_of(top.begin(), top.end(), [&](const json& row) {
      return row.value("name", "") == name && row.value("score", -1) == score;
    });
    EXPECT_TRUE(shown) << name << " " << score << " in " << top.dump();
  }
}

TEST(GameOnBoard, AnUnreachableBoardHoldsNothingUpAndGetsTheRunsAtTheNextStart) {
  ScratchFolder folder;
  const int port = FreeLoopbackPort();
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  const std::string data = folder.File("data");
  std::string err;
  ASSERT_EQ(RunGame(folder.path(),
                    {"--seed", "21", "--autoplay", "--runs", "1", "--autoplay-gates", "2", "--data-dir", data, "--trace",
                     folder.File("offline.jsonl"), "--board-url", url},
                    &err),
            0)
      << err;
  const std::vector<int> scores = GameOverScores(ReadTrace(folder.File("offline.jsonl")));
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(QueuedRuns(data), 1u) << "the run waits in the data folder";
  EXPECT_TRUE(Events(ReadTrace(folder.File("offline.jsonl")), "board_submit").empty());

  // The board comes up on that address; the next start sends the run (and plays nothing).
  RedisServer redis(folder.File("redis"));
  BoardServer board(folder.path(), redis, {"--verifiers", "1", "--port", std::to_string(port)});
  ASSERT_EQ(board.port(), port) << board.Err();
  ASSERT_EQ(RunGame(folder.path(),
                    {"--data-dir", data, "--quit-after", "1", "--trace", folder.File("online.jsonl"), "--board-url", url},
                    &err),
            0)
      << err;
  const std::vector<json> submitted = Events(ReadTrace(folder.File("online.jsonl")), "board_submit");
  ASSERT_EQ(submitted.size(), 1u) << err;
  EXPECT_EQ(QueuedRuns(data), 0u);
  const json verdict = WaitForVerdict(port, submitted[0]["run"], std::chrono::seconds(90));
  EXPECT_EQ(verdict.value("state", ""), "verified") << verdict.dump() << board.Err();
  EXPECT_EQ(verdict.value("score", -1), scores[0]);
}

}  // namespace
}  // namespace glint::test
