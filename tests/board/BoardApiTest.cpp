// The board's API through the real glint-board and a real Redis: bad requests get a 4xx with
// a reason and change nothing; every forgery of a run is rejected with its reason and puts
// nothing on the board; the genuine run is verified with its own score.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "ScratchFolder.h"

namespace glint::test {
namespace {

using nlohmann::json;

constexpr auto kVerdictTimeout = std::chrono::seconds(90);

class BoardApiTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  RedisServer redis{folder.File("redis")};
  BoardServer board{folder.path(), redis, {"--verifiers", "1", "--claim-timeout", "5", "--max-request-bytes", "2000000"}};

  json Top() { return HttpGet(board.port(), "/v1/board?top=10").body["entries"]; }
};

TEST_F(BoardApiTest, BadRequestsGetAReasonAndChangeNothing) {
  ASSERT_GT(board.port(), 0) << board.Err();
  const TestPlayer player = Register(board.port());
  ASSERT_FALSE(player.token.empty());
  const RecordedRun& run = PlayerRun(1, 2);
  const json good = {{"score", run.score}, {"recording", run.recording}};
  struct Case {
    const char* what;
    std::string method, path, body, token;
    int status;
    const char* says;
  };
  const std::string tooBig = json{{"score", 1}, {"recording", std::string(2100000, 'x')}}.dump();
  const Case cases[] = {
      {"no token", "POST", "/v1/runs", good.dump(), "", 401, "needs the player's token"},
      {"a token of another form", "POST", "/v1/runs", good.dump(), "not-a-token", 401, "not one the board gave out"},
      {"a token never given out", "POST", "/v1/runs", good.dump(), std::string(64, 'a'), 401, "not one the board"},
      {"not JSON", "POST", "/v1/runs", "score=3", player.token, 400, "not a JSON object"},
      {"no score", "POST", "/v1/runs", json{{"recording", run.recording}}.dump(), player.token, 400, "\"score\""},
      {"a negative score", "POST", "/v1/runs", json{{"score", -1}, {"recording", run.recording}}.dump(), player.token,
       400, "\"score\""},
      {"a score past the int range", "POST", "/v1/runs",
       json{{"score", 3000000000LL}, {"recording", run.recording}}.dump(), player.token, 400, "\"score\""},
      {"a fractional score", "POST", "/v1/runs", json{{"score", 2.5}, {"recording", run.recording}}.dump(),
       player.token, 400, "\"score\""},
      {"no recording", "POST", "/v1/runs", json{{"score", 3}}.dump(), player.token, 400, "\"recording\""},
      {"not a recording", "POST", "/v1/runs", json{{"score", 3}, {"recording", "hello"}}.dump(), player.token, 422,
       "not a Glint Run recording"},
      {"too large", "POST", "/v1/runs", tooBig, player.token, 413, "larger than the board takes"},
      {"top 0", "GET", "/v1/board?top=0", "", "", 400, "top must be"},
      {"top 101", "GET", "/v1/board?top=101", "", "", 400, "top must be"},
      {"top x", "GET", "/v1/board?top=x", "", "", 400, "top must be"},
      {"n 51", "GET", "/v1/board/around/" + player.id + "?n=51", "", "", 400, "n must be"},
      {"an unknown player", "GET", "/v1/board/around/424242", "", "", 404, "no such player"},
      {"a player id of another form", "GET", "/v1/board/around/%2e%2e", "", "", 404, "no such player"},
      {"an unknown run", "GET", "/v1/runs/77", "", "", 404, "no such run"},
      {"a run id of another form", "GET", "/v1/runs/abc", "", "", 404, "no such run"},
      {"no such path", "GET", "/v2/board", "", "", 404, "no such resource"},
  };
  const auto before = redis.Snapshot();
  for (const Case& c : cases) {
    const HttpReply r = c.method == "GET" ? HttpGet(board.port(), c.path) : HttpPost(board.port(), c.path, c.body, c.token);
    EXPECT_EQ(r.status, c.status) << c.what;
    ASSERT_TRUE(r.body.is_object()) << c.what;
    EXPECT_NE(r.body.value("error", "").find(c.says), std::string::npos) << c.what << ": " << r.body.dump();
  }
  EXPECT_EQ(redis.Snapshot(), before) << "no bad request changed the store";
}

TEST_F(BoardApiTest, EveryForgeryIsRejectedWithItsReasonAndTheGenuineRunStands) {
  ASSERT_GT(board.port(), 0) << board.Err();
  const RecordedRun& run = PlayerRun(1, 2);
  ASSERT_GT(run.score, 0);
  const TestPlayer cheat = Register(board.port());
  const TestPlayer honest = Register(board.port());

  // A claim above the replayed score: accepted for verification, then rejected.
  const HttpReply above = SubmitRun(board.port(), cheat, run.score + 50, run.recording);
  ASSERT_EQ(above.status, 202) << above.body.dump();
  const json aboveVerdict = WaitForVerdict(board.port(), above.body["run"], kVerdictTimeout);
  EXPECT_EQ(aboveVerdict.value("state", ""), "rejected");
  EXPECT_EQ(aboveVerdict.value("reason", ""),
            "the replay scored " + std::to_string(run.score) + ", the claim was " + std::to_string(run.score + 50));
  EXPECT_TRUE(Top().empty());

  // A recording edited after its checksum: one more point of input, the seal left as it was.
  std::string edited = run.recording;
  const std::size_t at = edited.find("\npointer ");
  ASSERT_NE(at, std::string::npos);
  edited.insert(at + 1, "pointer 0 1 0x1p+8 0x1p+8\n");
  const HttpReply damaged = SubmitRun(board.port(), cheat, run.score, edited);
  EXPECT_EQ(damaged.status, 422);
  EXPECT_NE(damaged.body.value("error", "").find("checksum does not match"), std::string::npos) << damaged.body.dump();

  // A recording of another version of the game, sealed again properly.
  const HttpReply otherVersion = SubmitRun(board.port(), cheat, run.score, Padded(run.recording, 0, "0.0.9"));
  EXPECT_EQ(otherVersion.status, 422);
  EXPECT_NE(otherVersion.body.value("error", "").find("recorded by Glint Run 0.0.9"), std::string::npos)
      << otherVersion.body.dump();

  // A wrong token.
  TestPlayer impostor = honest;
  impostor.token[0] = impostor.token[0] == 'a' ? 'b' : 'a';
  const HttpReply wrongToken = SubmitRun(board.port(), impostor, run.score, Padded(run.recording, 7));
  EXPECT_EQ(wrongToken.status, 401);
  EXPECT_NE(wrongToken.body.value("error", "").find("not one the board gave out"), std::string::npos);

  // The genuine run, by its player.
  const std::string genuineRecording = Padded(run.recording, 3);
  const HttpReply genuine = SubmitRun(board.port(), honest, run.score, genuineRecording);
  ASSERT_EQ(genuine.status, 202) << genuine.body.dump();
  const json verdict = WaitForVerdict(board.port(), genuine.body["run"], kVerdictTimeout);
  EXPECT_EQ(verdict.value("state", ""), "verified") << verdict.dump();
  EXPECT_EQ(verdict.value("score", -1), run.score);
  EXPECT_EQ(verdict.value("rank", -1), 1);

  // The same run submitted twice: the same file is refused at once...
  const HttpReply again = SubmitRun(board.port(), honest, run.score, genuineRecording);
  EXPECT_EQ(again.status, 409);
  EXPECT_NE(again.body.value("error", "").find("sent before, as run " + genuine.body["run"].get<std::string>()),
            std::string::npos);
  EXPECT_EQ(again.body.value("run", ""), genuine.body["run"]) << "its own player is told which run it is";
  const HttpReply stolen = SubmitRun(board.port(), cheat, run.score, genuineRecording);
  EXPECT_EQ(stolen.status, 409);
  EXPECT_FALSE(stolen.body.contains("run")) << "another player is not told whose run it is";
  // ...and the same frames with idle frames added, by anyone, are rejected by the verifier.
  const HttpReply copied = SubmitRun(board.port(), cheat, run.score, Padded(run.recording, 40));
  ASSERT_EQ(copied.status, 202);
  const json copiedVerdict = WaitForVerdict(board.port(), copied.body["run"], kVerdictTimeout);
  EXPECT_EQ(copiedVerdict.value("state", ""), "rejected");
  EXPECT_EQ(copiedVerdict.value("reason", ""),
            "the same run as run " + genuine.body["run"].get<std::string>() + ", sent again");

  const json top = Top();
  ASSERT_EQ(top.size(), 1u) << top.dump();
  EXPECT_EQ(top[0].value("player", ""), honest.id);
  EXPECT_EQ(top[0].value("name", ""), honest.name);
  EXPECT_EQ(top[0].value("score", -1), run.score);
  EXPECT_EQ(board.Err().find(honest.token), std::string::npos) << "tokens never reach the log";
  EXPECT_EQ(board.Err().find(cheat.token), std::string::npos);
}

// Without verifiers: only what the front takes in counts here.
class BoardLimitsTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  RedisServer redis{folder.File("redis")};
  BoardServer board{folder.path(), redis, {"--verifiers", "0"}};
};

TEST_F(BoardLimitsTest, RunsPerPlayerAreLimitedPerMinute) {
  ASSERT_GT(board.port(), 0) << board.Err();
  const TestPlayer player = Register(board.port());
  const RecordedRun& run = PlayerRun(1, 2);
  int accepted = 0, limited = 0;
  for (int i = 0; i < 12; ++i) {
    const HttpReply r = SubmitRun(board.port(), player, 0, Padded(run.recording, 100 + i));
    accepted += r.status == 202;
    if (r.status == 429) {
      ++limited;
      EXPECT_NE(r.body.value("error", "").find("at most 10 runs a minute"), std::string::npos);
    }
  }
  // The default is ten a minute; a minute's turn may fall between two of them.
  EXPECT_GE(accepted, 10);
  EXPECT_LE(accepted, 12);
  EXPECT_EQ(accepted + limited, 12);
}

}  // namespace
}  // namespace glint::test
