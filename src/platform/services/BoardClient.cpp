#include "platform/services/BoardClient.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace glint {

namespace {

using nlohmann::json;

// board.json holds a few ids and tokens; anything far larger is not ours.
constexpr std::size_t kMaxBoardFileBytes = 256 * 1024;
// A queued run holds one recording; the board takes none larger than this either.
constexpr std::size_t kMaxQueuedRunBytes = 64u << 20;
// Only the owner may read the file that holds the tokens.
constexpr mode_t kPrivateFileMode = 0600;
constexpr const char* kHttpsPrefix = "https://";
constexpr const char* kLoopbackHttp = "http://127.0.0.1";
constexpr long kHttpOk = 200;
constexpr long kHttpMultipleChoices = 300;
constexpr long kHttpBadRequest = 400;
constexpr long kHttpUnauthorized = 401;
constexpr long kHttpRequestTimeout = 408;
constexpr long kHttpConflict = 409;
constexpr long kHttpTooManyRequests = 429;
constexpr long kHttpServerError = 500;
// How many digits the queue's file names give the time and the counter, so that they sort
// in the order the runs ended.
constexpr int kStampDigits = 16;
constexpr int kCounterDigits = 6;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Succeeded(const HttpResponse& r) {
  return r.outcome == HttpResponse::Outcome::Completed && r.status >= kHttpOk && r.status < kHttpMultipleChoices;
}

// An id as the board writes it: a string, or a number read as its decimal text.
std::string IdText(const json& doc, const char* key) {
  const auto it = doc.find(key);
  if (it == doc.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
  return {};
}

std::optional<int> IntField(const json& doc, const char* key) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
  const std::int64_t v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

std::string StringField(const json& doc, const char* key) {
  const auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json ParseObject(const std::string& text) {
  json doc = json::parse(text, nullptr, false);
  return doc.is_object() ? doc : json::object();
}

// The reason a board gave for refusing a request, for the log and the trace.
std::string ReasonOf(const HttpResponse& r) {
  if (r.outcome == HttpResponse::Outcome::NetworkError) return r.error;
  const std::string said = StringField(ParseObject(r.body), "error");
  return "HTTP " + std::to_string(r.status) + (said.empty() ? std::string() : ": " + said);
}

std::vector<BoardRow> ReadRows(const json& doc, const std::string& ownPlayer) {
  std::vector<BoardRow> rows;
  const auto entries = doc.find("entries");
  if (entries == doc.end() || !entries->is_array()) return rows;
  for (const json& e : *entries) {
    if (!e.is_object()) continue;
    const std::optional<int> rank = IntField(e, "rank"), score = IntField(e, "score");
    if (!rank || !score) continue;
    const std::string player = IdText(e, "player");
    rows.push_back({*rank, StringField(e, "name"), *score, !ownPlayer.empty() && player == ownPlayer});
  }
  return rows;
}

}  // namespace

bool IsBoardUrl(const std::string& url, std::string& why) {
  if (url.find_first_of(" \t\r\n?#@\\") != std::string::npos) {
    why = "a board address has no spaces, queries, fragments or user names";
    return false;
  }
  const std::string https = kHttpsPrefix, loopback = kLoopbackHttp;
  if (url.rfind(https, 0) == 0) {
    const std::string host = url.substr(https.size(), url.find('/', https.size()) - https.size());
    if (host.empty() || host.front() == ':') {
      why = "the address names no host";
      return false;
    }
    return true;
  }
  if (url.rfind(loopback, 0) == 0) {
    // Only "http://127.0.0.1", ":PORT" and a path may follow: not "http://127.0.0.1.example".
    std::size_t at = loopback.size();
    if (at < url.size() && url[at] == ':') {
      const std::size_t digits = url.find_first_not_of("0123456789", at + 1);
      const std::size_t end = digits == std::string::npos ? url.size() : digits;
      if (end == at + 1) {
        why = "the address's port is not a number";
        return false;
      }
      at = end;
    }
    if (at == url.size() || url[at] == '/') return true;
  }
  why = "the board must be an https:// address, or http://127.0.0.1 (this machine)";
  return false;
}

struct BoardClient::Impl {
  struct Queued {
    std::string path;  // empty: not on disk (the write failed), kept in memory only
    int score = 0;
    std::string recording;  // only for runs kept in memory
  };
  struct Awaited {
    std::string run;
    int claim = 0;
    double nextAt = 0;
    double giveUpAt = 0;
    std::unique_ptr<HttpGet> request;
  };

  BoardClientSettings settings;
  HttpClient& http;
  std::string boardPath;
  std::string queueFolder;
  json boards = json::object();  // board.json's "boards": address -> player
  std::string player, token, name;
  bool reRegistered = false;  // a board that forgot the player is asked once a session
  bool registeredOnce = false;  // registration is tried at start, then again with a run to send
  std::vector<Queued> queue;
  std::unique_ptr<HttpGet> registering;
  std::unique_ptr<HttpGet> sending;
  std::vector<Awaited> awaited;
  std::unique_ptr<HttpGet> topRequest, aroundRequest;
  std::function<void(std::optional<BoardTable>)> fetched;
  double nextTryAt = 0;
  double retryDelay = 0;
  unsigned counter = 0;

  Impl(BoardClientSettings s, HttpClient& h) : settings(std::move(s)), http(h) {
    if (!settings.now) settings.now = SteadySeconds;
    boardPath = settings.dataFolder + "/" + kFileName;
    queueFolder = settings.dataFolder + "/" + kQueueFolder;
    retryDelay = settings.retrySeconds;
  }

  double Now() const { return settings.now(); }

  void ReadBoardFile() {
    ReadFileResult file = ReadWholeFile(boardPath, kMaxBoardFileBytes);
    if (file.status == ReadFileStatus::Missing) return;
    json doc = file.status == ReadFileStatus::Ok ? json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false)
                                                 : json();
    const bool sound = doc.is_object() && doc.contains("boards") && doc["boards"].is_object();
    if (!sound) {
      // Kept aside, never overwritten: it may hold the tokens of other boards.
      std::string error;
      const std::optional<std::string> aside = KeepFileAside(boardPath, error);
      LogLine("online board: " + boardPath + " is damaged; " +
              (aside ? "kept as " + *aside + "; registering afresh" : "could not keep it aside: " + error));
      return;
    }
    boards = doc["boards"];
    const auto mine = boards.find(settings.url);
    if (mine == boards.end() || !mine->is_object()) return;
    player = IdText(*mine, "player");
    token = StringField(*mine, "token");
    name = StringField(*mine, "name");
    if (player.empty() || token.empty()) player.clear(), token.clear(), name.clear();
  }

  void WriteBoardFile() {
    if (player.empty()) {
      boards.erase(settings.url);
    } else {
      boards[settings.url] = {{"player", player}, {"token", token}, {"name", name}};
    }
    const json doc = {{"boards", boards}};
    std::string error;
    if (!WriteFileAtomically(boardPath, doc.dump(2) + "\n", error)) {
      LogLine("online board: the player could not be kept in " + boardPath + ": " + error);
      return;
    }
    ::chmod(boardPath.c_str(), kPrivateFileMode);
  }

  void ReadQueue() {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(queueFolder, ec)) {
      const std::string file = entry.path().filename().string();
      // Only whole runs: a write cut short leaves a temporary file of another name.
      if (file.size() > std::string_view(kQueueSuffix).size() && file.ends_with(kQueueSuffix) &&
          entry.is_regular_file(ec)) {
        names.push_back(file);
      }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& file : names) {
      const std::string path = queueFolder + "/" + file;
      const std::optional<json> run = ReadQueuedRun(path);
      if (!run) continue;
      // A run for another board waits for the game to be pointed at that board again.
      if (StringField(*run, "board") != settings.url) continue;
      queue.push_back({path, IntField(*run, "score").value_or(0), {}});
    }
  }

  std::optional<json> ReadQueuedRun(const std::string& path) {
    ReadFileResult file = ReadWholeFile(path, kMaxQueuedRunBytes);
    json doc = file.status == ReadFileStatus::Ok ? json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false)
                                                 : json();
    if (doc.is_object() && doc.contains("recording") && doc["recording"].is_string() && IntField(doc, "score")) {
      return doc;
    }
    std::string error;
    const std::optional<std::string> aside = KeepFileAside(path, error);
    LogLine("online board: the queued run " + path + " is damaged; " +
            (aside ? "kept as " + *aside : "could not keep it aside: " + error));
    return std::nullopt;
  }

  void Enqueue(int score, const std::string& recording) {
    char stamp[64];
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    std::snprintf(stamp, sizeof stamp, "%0*lld-%0*u", kStampDigits, static_cast<long long>(ms), kCounterDigits,
                  counter++);
    const std::string path = queueFolder + "/" + stamp + "-" + std::to_string(::getpid()) + kQueueSuffix;
    const json doc = {{"board", settings.url}, {"score", score}, {"recording", recording}};
    std::string error;
    if (MakeFolders(queueFolder, error) && WriteFileAtomically(path, doc.dump(), error)) {
      queue.push_back({path, score, {}});
      return;
    }
    // Still sent this session; only a kill before then loses it.
    LogLine("online board: the run could not be queued on disk (" + error + "); sending it from memory");
    queue.push_back({{}, score, recording});
  }

  void Dequeue() {
    if (queue.empty()) return;
    if (!queue.front().path.empty()) {
      std::error_code ec;
      std::filesystem::remove(queue.front().path, ec);
    }
    queue.erase(queue.begin());
  }

  void Failed(const std::string& what, const HttpResponse& r) {
    LogLine("online board: " + what + " (" + ReasonOf(r) + "); trying again in " +
            std::to_string(static_cast<int>(retryDelay)) + " s");
    nextTryAt = Now() + retryDelay;
    retryDelay = std::min(retryDelay * 2, settings.retryMaxSeconds);
  }

  void Succeeded() { retryDelay = settings.retrySeconds; }

  void Register() {
    registering = http.Post(settings.url + "/v1/players", "{}", {{"Content-Type", "application/json"}});
  }

  void OnRegistered(const HttpResponse& r) {
    const json doc = ParseObject(r.body);
    if (!glint::Succeeded(r) || IdText(doc, "player").empty() || StringField(doc, "token").empty()) {
      Failed("could not register the player", r);
      return;
    }
    Succeeded();
    player = IdText(doc, "player");
    token = StringField(doc, "token");
    name = StringField(doc, "name");
    WriteBoardFile();
  }

  void SendFront() {
    Queued& run = queue.front();
    std::string recording = run.recording;
    if (!run.path.empty()) {
      const std::optional<json> doc = ReadQueuedRun(run.path);
      if (!doc) {
        queue.erase(queue.begin());
        return;
      }
      recording = (*doc)["recording"].get<std::string>();
    }
    const json body = {{"score", run.score}, {"recording", std::move(recording)}};
    sending = http.Post(settings.url + "/v1/runs", body.dump(),
                        {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token}});
  }

  void OnSent(const HttpResponse& r) {
    const json doc = ParseObject(r.body);
    const int claim = queue.empty() ? 0 : queue.front().score;
    const std::string run = IdText(doc, "run");
    // A run the board already holds from this player (an answer lost on the way) is the same
    // run: it is followed, not sent again.
    if ((glint::Succeeded(r) || (r.status == kHttpConflict && r.outcome == HttpResponse::Outcome::Completed)) &&
        !run.empty()) {
      Succeeded();
      Dequeue();
      Trace::Instance().Emit("board_submit").Field("run", run);
      const double now = Now();
      awaited.push_back({run, claim, now + settings.resultPollSeconds, now + settings.resultGiveUpSeconds, nullptr});
      return;
    }
    if (r.outcome == HttpResponse::Outcome::Completed && r.status == kHttpUnauthorized && !reRegistered) {
      // The board no longer knows this player (its store was reset): a new player sends it.
      LogLine("online board: the board no longer knows player " + player + "; registering again");
      reRegistered = true;
      player.clear();
      token.clear();
      name.clear();
      WriteBoardFile();
      return;
    }
    const bool worthRetrying = r.outcome != HttpResponse::Outcome::Completed || r.status >= kHttpServerError ||
                               r.status == kHttpTooManyRequests || r.status == kHttpRequestTimeout ||
                               r.status < kHttpBadRequest;
    if (worthRetrying) {
      Failed("the run was not sent", r);
      return;
    }
    // Refused for good: sending it again would be refused again.
    const std::string reason = ReasonOf(r);
    LogLine("online board: the board refused a run of " + std::to_string(claim) + " points: " + reason);
    Dequeue();
    Trace::Instance().Emit("board_result").Field("state", "rejected").Field("score", claim).Field("reason", reason);
  }

  void OnResult(Awaited& a, const HttpResponse& r) {
    const double now = Now();
    const json doc = ParseObject(r.body);
    const std::string state = StringField(doc, "state");
    if (glint::Succeeded(r) && (state == "verified" || state == "rejected")) {
      auto event = Trace::Instance().Emit("board_result");
      event.Field("run", a.run).Field("state", state);
      if (const std::optional<int> score = IntField(doc, "score")) event.Field("score", *score);
      if (const std::optional<int> rank = IntField(doc, "rank")) event.Field("rank", *rank);
      if (state == "rejected") event.Field("reason", StringField(doc, "reason"));
      a.giveUpAt = 0;  // done
      return;
    }
    if (r.outcome == HttpResponse::Outcome::Completed && r.status >= kHttpBadRequest && r.status < kHttpServerError &&
        r.status != kHttpTooManyRequests) {
      LogLine("online board: run " + a.run + " cannot be followed (" + ReasonOf(r) + ")");
      a.giveUpAt = 0;
      return;
    }
    a.nextAt = now + settings.resultPollSeconds;
  }

  void StartNext() {
    if (registering || sending) return;
    if (Now() < nextTryAt) return;
    if (player.empty()) {
      if (!queue.empty() || !registeredOnce) {
        registeredOnce = true;
        Register();
      }
      return;
    }
    if (!queue.empty()) SendFront();
  }

  void PollFetch() {
    if (!fetched || !topRequest || !topRequest->done() || (aroundRequest && !aroundRequest->done())) return;
    std::optional<BoardTable> table;
    if (glint::Succeeded(topRequest->response())) {
      BoardTable t;
      t.source = BoardTable::Source::Online;
      t.playerName = name;
      t.top = ReadRows(ParseObject(topRequest->response().body), player);
      const bool ownOnTop = std::any_of(t.top.begin(), t.top.end(), [](const BoardRow& row) { return row.own; });
      if (aroundRequest && !ownOnTop && glint::Succeeded(aroundRequest->response())) {
        t.around = ReadRows(ParseObject(aroundRequest->response().body), player);
        // Rows the top already shows are not shown twice.
        const int last = t.top.empty() ? 0 : t.top.back().rank;
        std::erase_if(t.around, [last](const BoardRow& row) { return row.rank <= last; });
      }
      table = std::move(t);
    } else {
      LogLine("online board: the board could not be read (" + ReasonOf(topRequest->response()) + ")");
    }
    topRequest.reset();
    aroundRequest.reset();
    auto done = std::move(fetched);
    fetched = nullptr;
    done(std::move(table));
  }

  void Poll() {
    if (registering && registering->done()) {
      const HttpResponse r = registering->response();
      registering.reset();
      OnRegistered(r);
    }
    if (sending && sending->done()) {
      const HttpResponse r = sending->response();
      sending.reset();
      OnSent(r);
    }
    const double now = Now();
    for (Awaited& a : awaited) {
      if (a.request && a.request->done()) {
        const HttpResponse r = a.request->response();
        a.request.reset();
        OnResult(a, r);
      }
      if (!a.request && a.giveUpAt > 0 && now >= a.giveUpAt) {
        LogLine("online board: no result for run " + a.run + " yet; no longer asking");
        a.giveUpAt = 0;
      }
      if (!a.request && a.giveUpAt > 0 && now >= a.nextAt) a.request = http.Get(settings.url + "/v1/runs/" + a.run);
    }
    std::erase_if(awaited, [](const Awaited& a) { return a.giveUpAt == 0 && !a.request; });
    PollFetch();
    StartNext();
  }
};

BoardClient::BoardClient(BoardClientSettings settings, HttpClient& http)
    : impl_(std::make_unique<Impl>(std::move(settings), http)) {}
BoardClient::~BoardClient() = default;

void BoardClient::Start() {
  impl_->ReadBoardFile();
  impl_->ReadQueue();
  impl_->StartNext();
}

void BoardClient::Submit(int score, const std::string& recording) {
  impl_->Enqueue(score, recording);
  // A new run is a new chance: a board that was away may be back.
  impl_->nextTryAt = 0;
  impl_->StartNext();
}

void BoardClient::Poll() { impl_->Poll(); }

void BoardClient::FetchBoard(std::function<void(std::optional<BoardTable>)> done) {
  Impl& c = *impl_;
  if (c.fetched) {
    c.fetched = std::move(done);  // the answer already on its way serves the newer asker
    return;
  }
  c.fetched = std::move(done);
  c.topRequest = c.http.Get(c.settings.url + "/v1/board?top=" + std::to_string(c.settings.topRows));
  if (!c.player.empty()) {
    c.aroundRequest = c.http.Get(c.settings.url + "/v1/board/around/" + c.player +
                                 "?n=" + std::to_string(c.settings.aroundRows));
  }
}

void BoardClient::Drain(double seconds, const std::function<void()>& pause) {
  Impl& c = *impl_;
  const double deadline = c.Now() + seconds;
  c.nextTryAt = 0;
  while (c.Now() < deadline) {
    c.http.Poll();
    c.Poll();
    const bool busy = c.registering || c.sending;
    if (!busy && (c.queue.empty() || c.Now() < c.nextTryAt)) return;
    pause();
  }
}

const std::string& BoardClient::playerId() const { return impl_->player; }
const std::string& BoardClient::playerName() const { return impl_->name; }
std::size_t BoardClient::queued() const { return impl_->queue.size(); }
std::size_t BoardClient::awaitingResults() const { return impl_->awaited.size(); }

}  // namespace glint
