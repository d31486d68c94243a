#include "server/BoardApi.h"

#include <httplib.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "server/Secrets.h"
#include "server/TopCache.h"

namespace glint::board {

namespace {

using nlohmann::json;

constexpr std::size_t kRequestsPerConnection = 1000;
constexpr int kOk = 200;
constexpr int kCreated = 201;
constexpr int kAccepted = 202;
constexpr int kNoContent = 204;
constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kNotFound = 404;
constexpr int kConflict = 409;
constexpr int kPayloadTooLarge = 413;
constexpr int kUnprocessable = 422;
constexpr int kTooManyRequests = 429;
constexpr int kServerError = 500;
constexpr int kUnavailable = 503;
constexpr int kDefaultTopRows = 10;
constexpr int kDefaultAroundRows = 2;
// Ids are decimal numbers the board counts up; longer text is no id of ours.
constexpr std::size_t kMaxIdDigits = 19;
constexpr const char* kBearer = "Bearer ";
constexpr const char* kCorsMaxAgeSeconds = "600";
constexpr const char* kJsonType = "application/json";

void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), kJsonType);
}

void Refuse(httplib::Response& res, int status, const std::string& reason) { Reply(res, status, {{"error", reason}}); }

void Unavailable(httplib::Response& res) {
  Refuse(res, kUnavailable, "the board's store cannot be reached; try again shortly");
}

bool IsId(const std::string& text) {
  return !text.empty() && text.size() <= kMaxIdDigits && text.find_first_not_of("0123456789") == std::string::npos;
}

// A whole-number query parameter from `low` to `high`, `fallback` when it is not given.
std::optional<int> RowsParameter(const httplib::Request& req, const char* name, int fallback, int low, int high) {
  if (!req.has_param(name)) return fallback;
  const std::string text = req.get_param_value(name);
  int value = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

json Rows(const std::vector<BoardEntry>& entries) {
  json rows = json::array();
  for (const BoardEntry& e : entries) {
    rows.push_back({{"rank", e.rank}, {"name", e.name}, {"score", e.score}, {"player", e.player}});
  }
  return rows;
}

// What a refusal the library made itself (before any handler) means.
std::string ReasonForStatus(int status, std::size_t maxBytes) {
  switch (status) {
    case kPayloadTooLarge: return "the request is larger than the board takes (" + std::to_string(maxBytes) + " bytes)";
    case kNotFound: return "no such resource";
    case kBadRequest: return "the request could not be read";
    default: return "the request was not served (HTTP " + std::to_string(status) + ")";
  }
}

}  // namespace

struct BoardApi::Impl {
  ApiSettings settings;
  httplib::Server server;
  TopCache topCache;

  explicit Impl(ApiSettings s) : settings(std::move(s)), topCache(settings.topCacheLife, settings.maxTopRows) {}

  // Each worker thread keeps its own connection for as long as the thread lives.
  BoardStore& Store() {
    thread_local std::unique_ptr<Redis> redis;
    thread_local std::unique_ptr<BoardStore> store;
    if (!store) {
      redis = std::make_unique<Redis>(settings.redis);
      store = std::make_unique<BoardStore>(*redis, settings.store);
    }
    return *store;
  }

  void Register(const httplib::Request& req, httplib::Response& res) {
    BoardStore::NewPlayer player;
    switch (Store().CreatePlayer(req.remote_addr, player)) {
      case StoreStatus::Ok:
        Reply(res, kCreated, {{"player", player.id}, {"token", player.token}, {"name", player.name}});
        return;
      case StoreStatus::RateLimited:
        Refuse(res, kTooManyRequests,
               "at most " + std::to_string(settings.store.playersPerMinute) + " new players a minute from one address");
        return;
      default: Unavailable(res);
    }
  }

  void Submit(const httplib::Request& req, httplib::Response& res) {
    // Who: the token is never echoed back or written anywhere; the board keeps its digest.
    const std::string authorization = req.get_header_value("Authorization");
    if (authorization.rfind(kBearer, 0) != 0) {
      Refuse(res, kUnauthorized, "a run needs the player's token (Authorization: Bearer TOKEN)");
      return;
    }
    const std::string token = authorization.substr(std::string_view(kBearer).size());
    std::string player;
    const StoreStatus who = IsTokenText(token) ? Store().Authenticate(token, player) : StoreStatus::NotFound;
    if (who == StoreStatus::Unavailable) return Unavailable(res);
    if (who != StoreStatus::Ok) return Refuse(res, kUnauthorized, "the token is not one the board gave out");

    // What: a score and a recording the game can replay.
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return Refuse(res, kBadRequest, "the body is not a JSON object");
    const auto score = body.find("score");
    if (score == body.end() || !score->is_number_integer() || score->get<std::int64_t>() < 0 ||
        score->get<std::int64_t>() > std::numeric_limits<int>::max()) {
      return Refuse(res, kBadRequest, "\"score\" must be a whole number from 0 to " +
                                          std::to_string(std::numeric_limits<int>::max()));
    }
    const auto recording = body.find("recording");
    if (recording == body.end() || !recording->is_string()) {
      return Refuse(res, kBadRequest, "\"recording\" must be the run's recording, as text");
    }
    const std::string& text = recording->get_ref<const std::string&>();
    if (const std::string problem = RecordingProblem(text, settings.limits); !problem.empty()) {
      return Refuse(res, kUnprocessable, "the recording cannot be replayed: " + problem);
    }

    BoardStore::Submission sent;
    switch (Store().SubmitRun(player, static_cast<int>(score->get<std::int64_t>()), text, sent)) {
      case StoreStatus::Ok: return Reply(res, kAccepted, {{"run", sent.run}});
      case StoreStatus::Duplicate: {
        json refusal = {{"error", "this recording was sent before, as run " + sent.run}};
        // The player's own: its answer was lost on the way, and the game follows that run.
        if (sent.duplicateIsOwn) refusal["run"] = sent.run;
        return Reply(res, kConflict, refusal);
      }
      case StoreStatus::RateLimited:
        return Refuse(res, kTooManyRequests,
                      "at most " + std::to_string(settings.store.runsPerMinute) + " runs a minute from one player");
      default: return Unavailable(res);
    }
  }

  void Run(const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    if (!IsId(id)) return Refuse(res, kNotFound, "no such run");
    BoardStore::RunStatus run;
    const StoreStatus status = Store().GetRun(id, run);
    if (status == StoreStatus::NotFound) return Refuse(res, kNotFound, "no such run");
    if (status != StoreStatus::Ok) return Unavailable(res);
    json body = {{"run", id}, {"state", run.state}, {"claim", run.claim}, {"score", nullptr}, {"rank", nullptr},
                 {"reason", nullptr}};
    if (run.state != "pending" && run.score) body["score"] = *run.score;
    if (run.rank) body["rank"] = *run.rank;
    if (run.state == "rejected") body["reason"] = run.reason;
    Reply(res, kOk, body);
  }

  void Top(const httplib::Request& req, httplib::Response& res) {
    const std::optional<int> n = RowsParameter(req, "top", kDefaultTopRows, 1, settings.maxTopRows);
    if (!n) return Refuse(res, kBadRequest, "top must be a whole number from 1 to " + std::to_string(settings.maxTopRows));
    const auto now = TopCache::Clock::now();
    if (std::optional<std::string> kept = topCache.Find(*n, now)) {
      res.status = kOk;
      res.set_content(std::move(*kept), kJsonType);
      return;
    }
    std::vector<BoardEntry> entries;
    if (Store().Top(*n, entries) != StoreStatus::Ok) return Unavailable(res);
    Reply(res, kOk, {{"entries", Rows(entries)}});
    topCache.Keep(*n, res.body, now);
  }

  void Around(const httplib::Request& req, httplib::Response& res) {
    const std::string player = req.matches[1];
    if (!IsId(player)) return Refuse(res, kNotFound, "no such player");
    const std::optional<int> n = RowsParameter(req, "n", kDefaultAroundRows, 0, settings.maxAroundRows);
    if (!n) return Refuse(res, kBadRequest, "n must be a whole number from 0 to " + std::to_string(settings.maxAroundRows));
    std::vector<BoardEntry> entries;
    std::optional<long long> rank;
    const StoreStatus status = Store().Around(player, *n, entries, rank);
    if (status == StoreStatus::NotFound) return Refuse(res, kNotFound, "no such player");
    if (status != StoreStatus::Ok) return Unavailable(res);
    json body = {{"player", player}, {"rank", nullptr}, {"entries", Rows(entries)}};
    if (rank) body["rank"] = *rank;
    Reply(res, kOk, body);
  }

  void Health(httplib::Response& res) {
    thread_local std::unique_ptr<Redis> redis;
    if (!redis) redis = std::make_unique<Redis>(settings.redis);
    const std::optional<RedisValue> pong = redis->Command({"PING"});
    if (!pong || pong->error()) return Unavailable(res);
    Reply(res, kOk, {{"store", "up"}});
  }

  void Route() {
    const int threads = settings.threads;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_payload_max_length(settings.maxRequestBytes);
    // An answer goes out in more than one write: without this, a client that keeps its
    // connection open waits on its own delayed acknowledgement (some 40 ms) for the rest.
    server.set_tcp_nodelay(true);
    // A game reading the board keeps its connection: closing it every few requests (the
    // library's default is 5) makes every fifth read pay for a new connection.
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res) { Register(req, res); });
    server.Post("/v1/runs", [this](const httplib::Request& req, httplib::Response& res) { Submit(req, res); });
    server.Get(R"(/v1/runs/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) { Run(req, res); });
    server.Get("/v1/board", [this](const httplib::Request& req, httplib::Response& res) { Top(req, res); });
    server.Get(R"(/v1/board/around/([^/]+))",
               [this](const httplib::Request& req, httplib::Response& res) { Around(req, res); });
    server.Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) { Health(res); });
    if (!settings.allowOrigin.empty()) {
      // A page elsewhere may call the API: the browser asks first for POSTs with a token.
      server.Options(R"(/v1/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = kNoContent;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", kCorsMaxAgeSeconds);
      });
      const std::string origin = settings.allowOrigin;
      server.set_post_routing_handler([origin](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Origin", origin);
      });
    }
    const std::size_t maxBytes = settings.maxRequestBytes;
    server.set_error_handler([maxBytes](const httplib::Request&, httplib::Response& res) {
      if (res.body.empty()) Refuse(res, res.status, ReasonForStatus(res.status, maxBytes));
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
      std::fputs("glint-board: a request failed inside the board\n", stderr);
      Refuse(res, kServerError, "the board failed to serve the request");
    });
  }
};

BoardApi::BoardApi(ApiSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) { impl_->Route(); }
BoardApi::~BoardApi() = default;

int BoardApi::Bind(const std::string& host, int port, std::string& error) {
  int bound = 0;
  if (port == 0) {
    bound = impl_->server.bind_to_any_port(host);
  } else if (impl_->server.bind_to_port(host, port)) {
    bound = port;
  }
  if (bound <= 0) {
    error = "cannot listen on " + host + ":" + std::to_string(port);
    return 0;
  }
  return bound;
}

void BoardApi::Serve() { impl_->server.listen_after_bind(); }

void BoardApi::Stop() { impl_->server.stop(); }

}  // namespace glint::board
