// The game's client of the online board against a scripted HTTP client: registering, the
// queue of runs on disk and what each answer does to it, following a run's verification,
// reading the board's rows, and keeping the token out of the trace and the log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>

#include "ServicesTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/BoardClient.h"
#include "platform/services/LeaderboardPlugin.h"
#include "platform/services/OnlineLeaderboard.h"

namespace glint::test {
namespace {

using nlohmann::json;

constexpr const char* kUrl = "http://127.0.0.1:4242";
constexpr const char* kToken = "5ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7";

// Every request waits until the test answers it.
class ScriptedHttp final : public HttpClient {
 public:
  struct Request : public HttpGet {
    std::string method, url, body;
    std::vector<HttpHeader> headers;
    HttpResponse reply;
    const HttpResponse& response() const override { return reply; }
    std::string Header(const std::string& name) const {
      for (const HttpHeader& h : headers) {
        if (h.name == name) return h.value;
      }
      return {};
    }
  };
  std::unique_ptr<HttpGet> Get(const std::string& url) override { return Start("GET", url, {}, {}); }
  std::unique_ptr<HttpGet> Post(const std::string& url, std::string body, std::vector<HttpHeader> headers) override {
    return Start("POST", url, std::move(body), std::move(headers));
  }
  void Poll() override {}

  /// The oldest request not answered yet.
  Request* Next() {
    std::erase_if(open_, [](Request* r) { return r->done(); });
    return open_.empty() ? nullptr : open_.front();
  }
  static void Answer(Request* r, long status, const json& body) {
    r->reply.outcome = HttpResponse::Outcome::Completed;
    r->reply.status = status;
    r->reply.body = body.dump();
  }
  static void Unreachable(Request* r) {
    r->reply.outcome = HttpResponse::Outcome::NetworkError;
    r->reply.error = "Couldn't connect to server";
  }
  // Requests are owned by the client; a request it drops leaves this list with it.
  void Forget(Request* r) { std::erase(open_, r); }

 private:
  std::unique_ptr<HttpGet> Start(const char* method, const std::string& url, std::string body,
                                 std::vector<HttpHeader> headers) {
    auto r = std::make_unique<Tracked>(this);
    r->method = method;
    r->url = url;
    r->body = std::move(body);
    r->headers = std::move(headers);
    open_.push_back(r.get());
    return r;
  }
  struct Tracked final : public Request {
    explicit Tracked(ScriptedHttp* owner) : owner_(owner) {}
    ~Tracked() override { owner_->Forget(this); }
    ScriptedHttp* owner_;
  };
  std::deque<Request*> open_;
};

class BoardClientTest : public ::testing::Test {
 protected:
  BoardClientTest() {
    Trace::Instance().SetObserver([this](std::string_view, std::string_view line) {
      trace.push_back(json::parse(line));
      traceText += std::string(line) + "\n";
    });
    SetLogSink([this](const std::string& line) { log += line + "\n"; });
  }
  ~BoardClientTest() override {
    Trace::Instance().SetObserver({});
    SetLogSink({});
  }

  std::unique_ptr<BoardClient> MakeClient() {
    BoardClientSettings s;
    s.url = kUrl;
    s.dataFolder = folder.path();
    s.now = [this] { return now; };
    return std::make_unique<BoardClient>(s, http);
  }
  // Answers the registration the client sends first.
  void Registered(BoardClient& client) {
    ScriptedHttp::Request* r = http.Next();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->url, std::string(kUrl) + "/v1/players");
    ScriptedHttp::Answer(r, 201, {{"player", "7"}, {"token", kToken}, {"name", "GlintK2QX"}});
    client.Poll();
  }
  std::vector<std::string> Queue() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(folder.File(BoardClient::kQueueFolder), ec)) {
      names.push_back(f.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<json> Events(const std::string& name) {
    std::vector<json> out;
    for (const json& e : trace) {
      if (e.value("event", "") == name) out.push_back(e);
    }
    return out;
  }

  ScratchFolder folder;
  ScriptedHttp http;
  double now = 1000;
  std::vector<json> trace;
  std::string traceText, log;
};

TEST_F(BoardClientTest, RegistersOnceAndKeepsThePlayerToItsOwner) {
  {
    auto client = MakeClient();
    client->Start();
    Registered(*client);
    EXPECT_EQ(client->playerId(), "7");
    EXPECT_EQ(client->playerName(), "GlintK2QX");
  }
  const json file = json::parse(std::ifstream(folder.File(BoardClient::kFileName)));
  EXPECT_EQ(file["boards"][kUrl]["token"], kToken);
  const auto perms = std::filesystem::status(folder.File(BoardClient::kFileName)).permissions();
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
  // The next start knows the player: no second registration.
  auto again = MakeClient();
  again->Start();
  EXPECT_EQ(again->playerId(), "7");
  EXPECT_EQ(http.Next(), nullptr);
}

TEST_F(BoardClientTest, ARunIsQueuedOnDiskSentWithTheTokenAndFollowedToItsVerdict) {
  auto client = MakeClient();
  client->Start();
  Registered(*client);
  client->Submit(17, "glintrun-recording 1\n...");
  ASSERT_EQ(Queue().size(), 1u) << "on disk before it is sent";
  ScriptedHttp::Request* send = http.Next();
  ASSERT_TRUE(send);
  EXPECT_EQ(send->method, "POST");
  EXPECT_EQ(send->url, std::string(kUrl) + "/v1/runs");
  EXPECT_EQ(send->Header("Authorization"), std::string("Bearer ") + kToken);
  EXPECT_EQ(json::parse(send->body), (json{{"score", 17}, {"recording", "glintrun-recording 1\n..."}}));
  ScriptedHttp::Answer(send, 202, {{"run", "31"}});
  client->Poll();
  EXPECT_TRUE(Queue().empty());
  ASSERT_EQ(Events("board_submit").size(), 1u);
  EXPECT_EQ(Events("board_submit")[0]["run"], "31");

  // Asked after once a second until it is decided.
  EXPECT_EQ(http.Next(), nullptr);
  now += 1.0;
  client->Poll();
  ScriptedHttp::Request* ask = http.Next();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->url, std::string(kUrl) + "/v1/runs/31");
  ScriptedHttp::Answer(ask, 200, {{"state", "pending"}, {"score", nullptr}, {"rank", nullptr}});
  client->Poll();
  now += 1.0;
  client->Poll();
  ask = http.Next();
  ASSERT_TRUE(ask);
  ScriptedHttp::Answer(ask, 200, {{"state", "verified"}, {"score", 17}, {"rank", 4}, {"reason", nullptr}});
  client->Poll();
  const std::vector<json> results = Events("board_result");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["state"], "verified");
  EXPECT_EQ(results[0]["score"], 17);
  EXPECT_EQ(results[0]["rank"], 4);
  EXPECT_EQ(client->awaitingResults(), 0u);
  EXPECT_EQ(traceText.find(kToken), std::string::npos);
  EXPECT_EQ(log.find(kToken), std::string::npos);
}

TEST_F(BoardClientTest, EachAnswerToASendKeepsOrDropsTheRun) {
  struct Case {
    const char* what;
    long status;  // 0: no answer at all
    json body;
    bool kept;
    bool followed;  // the run counts as sent
  };
  const Case cases[] = {
      {"no answer", 0, {}, true, false},
      {"the board away", 503, {{"error", "store away"}}, true, false},
      {"too many runs", 429, {{"error", "slow down"}}, true, false},
      {"a damaged recording", 422, {{"error", "the recording cannot be replayed"}}, false, false},
      {"too large", 413, {{"error", "larger than the board takes"}}, false, false},
      {"sent before, by this player", 409, {{"error", "sent before, as run 5"}, {"run", "5"}}, false, true},
      {"sent before, by another", 409, {{"error", "sent before, as run 5"}}, false, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder.File(BoardClient::kQueueFolder));
    trace.clear();
    auto client = MakeClient();
    client->Start();
    Registered(*client);
    client->Submit(3, "recording");
    ScriptedHttp::Request* send = http.Next();
    ASSERT_TRUE(send) << c.what;
    if (c.status == 0) {
      ScriptedHttp::Unreachable(send);
    } else {
      ScriptedHttp::Answer(send, c.status, c.body);
    }
    client->Poll();
    EXPECT_EQ(Queue().size(), c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(Events("board_submit").size(), c.followed ? 1u : 0u) << c.what;
    if (!c.kept && !c.followed) {
      ASSERT_EQ(Events("board_result").size(), 1u) << c.what;
      EXPECT_EQ(Events("board_result")[0]["state"], "rejected") << c.what;
    }
    if (c.kept) {
      // Not sent again at once: after a pause, or at the next run.
      EXPECT_EQ(http.Next(), nullptr) << c.what;
      now += 5.0;
      client->Poll();
      EXPECT_NE(http.Next(), nullptr) << c.what << ": tried again";
    }
    std::filesystem::remove(folder.File(BoardClient::kFileName));
  }
}

TEST_F(BoardClientTest, ABoardThatForgotThePlayerGetsANewOneAndTheRun) {
  auto client = MakeClient();
  client->Start();
  Registered(*client);
  client->Submit(9, "recording");
  ScriptedHttp::Answer(http.Next(), 401, {{"error", "the token is not one the board gave out"}});
  client->Poll();
  ASSERT_EQ(Queue().size(), 1u);
  ScriptedHttp::Request* again = http.Next();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->url, std::string(kUrl) + "/v1/players");
  ScriptedHttp::Answer(again, 201, {{"player", "8"}, {"token", std::string(64, 'b')}, {"name", "GlintNEW2"}});
  client->Poll();
  ScriptedHttp::Request* send = http.Next();
  ASSERT_TRUE(send);
  EXPECT_EQ(send->Header("Authorization"), "Bearer " + std::string(64, 'b'));
  ScriptedHttp::Answer(send, 202, {{"run", "40"}});
  client->Poll();
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(client->playerId(), "8");
}

TEST_F(BoardClientTest, TheQueueSurvivesAKillAndGoesOutOldestFirstAtTheNextStart) {
  {
    auto client = MakeClient();
    client->Start();
    ScriptedHttp::Unreachable(http.Next());  // the board cannot be reached at all
    client->Poll();
    client->Submit(5, "first");
    ScriptedHttp::Unreachable(http.Next());
    client->Poll();
    client->Submit(6, "second");
    ScriptedHttp::Unreachable(http.Next());
    client->Poll();
    ASSERT_EQ(client->queued(), 2u);
  }  // the game is killed: nothing more is written
  // What a write cut short leaves, and a file damaged on the disk.
  std::ofstream(folder.File(std::string(BoardClient::kQueueFolder) + "/0000-cut.run.tmp")) << "{\"score\": 1";
  std::ofstream(folder.File(std::string(BoardClient::kQueueFolder) + "/0000-damaged.run")) << "not json";
  auto client = MakeClient();
  client->Start();
  EXPECT_EQ(client->queued(), 2u);
  EXPECT_NE(log.find("0000-damaged.run is damaged"), std::string::npos) << log;
  Registered(*client);
  for (const char* expected : {"first", "second"}) {
    ScriptedHttp::Request* send = http.Next();
    ASSERT_TRUE(send) << expected;
    EXPECT_EQ(json::parse(send->body)["recording"], expected);
    ScriptedHttp::Answer(send, 202, {{"run", expected}});
    client->Poll();
  }
  EXPECT_EQ(client->queued(), 0u);
}

TEST_F(BoardClientTest, TheBoardsRowsWithThePlayersOwnMarked) {
  auto client = MakeClient();
  client->Start();
  Registered(*client);
  std::optional<BoardTable> shown;
  bool called = false;
  client->FetchBoard([&](std::optional<BoardTable> t) {
    called = true;
    shown = std::move(t);
  });
  ScriptedHttp::Request* top = http.Next();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->url, std::string(kUrl) + "/v1/board?top=10");
  json rows = json::array();
  for (int i = 1; i <= 10; ++i) rows.push_back({{"rank", i}, {"name", "P" + std::to_string(i)}, {"score", 100 - i}, {"player", std::to_string(100 + i)}});
  ScriptedHttp::Answer(top, 200, {{"entries", rows}});
  client->Poll();
  EXPECT_FALSE(called) << "the rows around the player are still on their way";
  ScriptedHttp::Request* around = http.Next();
  ASSERT_TRUE(around);
  EXPECT_EQ(around->url, std::string(kUrl) + "/v1/board/around/7?n=2");
  ScriptedHttp::Answer(around, 200,
                       {{"rank", 12},
                        {"entries", {{{"rank", 10}, {"name", "P10"}, {"score", 90}, {"player", "110"}},
                                     {{"rank", 11}, {"name", "Q"}, {"score", 80}, {"player", "55"}},
                                     {{"rank", 12}, {"name", "GlintK2QX"}, {"score", 70}, {"player", "7"}}}}});
  client->Poll();
  ASSERT_TRUE(called);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->source, BoardTable::Source::Online);
  EXPECT_EQ(shown->top.size(), 10u);
  EXPECT_FALSE(std::any_of(shown->top.begin(), shown->top.end(), [](const BoardRow& r) { return r.own; }));
  ASSERT_EQ(shown->around.size(), 2u) << "the top's last row is not shown twice";
  EXPECT_EQ(shown->around[1].rank, 12);
  EXPECT_TRUE(shown->around[1].own);
  EXPECT_EQ(shown->playerName, "GlintK2QX");

  called = false;
  client->FetchBoard([&](std::optional<BoardTable> t) {
    called = true;
    shown = std::move(t);
  });
  ScriptedHttp::Unreachable(http.Next());
  ScriptedHttp::Unreachable(http.Next());
  client->Poll();
  EXPECT_TRUE(called);
  EXPECT_FALSE(shown) << "an unreachable board gives no table";
}

TEST_F(BoardClientTest, TheOnlineLeaderboardOpensAtOnceAndThenShowsTheBoardsAnswer) {
  LocalLeaderboard local(folder.path(), "board");
  auto client = MakeClient();
  OnlineLeaderboard online(local, *client);
  std::vector<std::pair<BoardTable, bool>> shown;
  online.onShow = [&](const BoardTable& t, bool open) { shown.emplace_back(t, open); };
  online.SignInSilently();
  Registered(*client);
  ScriptedHttp::Unreachable(http.Next());  // the first look, at sign-in, finds nothing
  client->Poll();
  online.SubmitScore(8);
  online.ShowLeaderboard();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].second);
  EXPECT_EQ(shown[0].first.source, BoardTable::Source::Local) << "the local scores until the board answers";
  ASSERT_EQ(shown[0].first.top.size(), 1u);
  EXPECT_EQ(shown[0].first.top[0].score, 8);
  ScriptedHttp::Answer(http.Next(), 200,
                       {{"entries", {{{"rank", 1}, {"name", "GlintK2QX"}, {"score", 30}, {"player", "7"}}}}});
  ScriptedHttp::Answer(http.Next(), 200, {{"rank", 1}, {"entries", json::array()}});
  client->Poll();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[1].second) << "a refresh, not a second opening";
  EXPECT_EQ(shown[1].first.source, BoardTable::Source::Online);
  ASSERT_EQ(shown[1].first.top.size(), 1u);
  EXPECT_TRUE(shown[1].first.top[0].own);
  // The next look opens with the board's last answer at once.
  online.ShowLeaderboard();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].first.source, BoardTable::Source::Online);
  EXPECT_EQ(shown[2].first.top.size(), 1u);
  ScriptedHttp::Unreachable(http.Next());
  ScriptedHttp::Unreachable(http.Next());
  client->Poll();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3].first.source, BoardTable::Source::LocalOffline) << "and says so when the board cannot be reached";
  EXPECT_EQ(shown[3].first.top[0].score, 8);
}

TEST(BoardUrl, OnlyHttpsOrThisMachinesPlainHttp) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://board.example", true},
      {"https://board.example:8443/glint", true},
      {"http://127.0.0.1:8080", true},
      {"http://127.0.0.1", true},
      {"http://127.0.0.1/board", true},
      {"http://127.0.0.1.evil.example", false},
      {"http://127.0.0.1:80@evil.example", false},
      {"http://localhost:8080", false},
      {"http://board.example", false},
      {"http://127.0.0.1:", false},
      {"https://", false},
      {"https://:443", false},
      {"ftp://127.0.0.1", false},
      {"https://board.example/?x=1", false},
      {"https://board.example/#top", false},
      {"https://board example", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(IsBoardUrl(c.url, why), c.ok) << c.url << ": " << why;
  }
}

}  // namespace
}  // namespace glint::test
