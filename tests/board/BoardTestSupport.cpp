#include "BoardTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <tuple>

#include <httplib.h>

#include "app/InputRecording.h"

namespace glint::test {

namespace {

constexpr auto kPollPause = std::chrono::milliseconds(20);
constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr int kHttpTimeoutSeconds = 10;
constexpr int kExecFailed = 127;

}  // namespace

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(kPollPause);
  }
  return done();
}

Process::Process(const std::string& program, const std::vector<std::string>& args, const std::string& outPath,
                 const std::string& errPath, const std::vector<std::string>& environment)
    : outPath_(outPath), errPath_(errPath) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    // Ends with the test program, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(kExecFailed);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
    ::execv(program.c_str(), argv.data());
    ::_exit(kExecFailed);
  }
}

Process::~Process() {
  if (Running()) Kill(SIGKILL);
}

bool Process::Running() {
  if (ended_ || pid_ <= 0) return false;
  if (::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
  return !ended_;
}

void Process::Kill(int signal) {
  if (!Running()) return;
  ::kill(pid_, signal);
  ::waitpid(pid_, &status_, 0);
  ended_ = true;
}

int Process::Wait(std::chrono::milliseconds timeout) {
  if (!WaitFor([this] { return !Running(); }, timeout)) return -1;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

std::string Process::Out() const { return ReadText(outPath_); }
std::string Process::Err() const { return ReadText(errPath_); }

RedisServer::RedisServer(const std::string& folder) : folder_(folder) {
  std::filesystem::create_directories(folder_);
  port_ = FreeLoopbackPort();
  Start();
}

RedisServer::~RedisServer() {
  if (process_) process_->Kill(SIGKILL);
}

board::RedisAddress RedisServer::address() const {
  board::RedisAddress a;
  a.port = port_;
  a.timeout = std::chrono::milliseconds(1000);
  return a;
}

void RedisServer::Start() {
  process_ = std::make_unique<Process>(
      GLINT_TEST_REDIS_SERVER,
      std::vector<std::string>{"--port", std::to_string(port_), "--bind", "127.0.0.1", "--dir", folder_,
                               "--appendonly", "yes", "--appendfsync", "always", "--save", "", "--daemonize", "no",
                               "--protected-mode", "yes", "--io-threads", "4", "--io-threads-do-reads", "yes"},
      folder_ + "/redis.out", folder_ + "/redis.err");
  WaitFor([this] { return Ready(); }, kStartTimeout);
}

bool RedisServer::Ready() {
  board::Redis redis(address());
  const auto pong = redis.Command({"PING"});
  return pong && pong->str() == "PONG";
}

void RedisServer::Crash() { process_->Kill(SIGKILL); }

void RedisServer::Restart() { Start(); }

std::map<std::string, std::string> RedisServer::Snapshot() {
  board::Redis redis(address());
  std::map<std::string, std::string> out;
  const auto keys = redis.Command({"KEYS", "*"});
  if (!keys) return out;
  for (const board::RedisValue& key : keys->items) {
    const auto dump = redis.Command({"DUMP", key.text});
    out[key.text] = dump ? dump->text : std::string("?");
  }
  return out;
}

BoardServer::BoardServer(const std::string& folder, const RedisServer& redis, const std::vector<std::string>& extra) {
  std::vector<std::string> args{"--redis", "127.0.0.1:" + std::to_string(redis.port()), "--port", "0"};
  args.insert(args.end(), extra.begin(), extra.end());
  process_ = std::make_unique<Process>(GLINT_TEST_BOARD, args, folder + "/board.out", folder + "/board.err");
  const std::string marker = "listening on ";
  WaitFor([&] { return process_->Out().find(marker) != std::string::npos || !process_->Running(); }, kStartTimeout);
  const std::string out = process_->Out();
  const std::size_t at = out.find(marker);
  if (at == std::string::npos) return;
  url_ = out.substr(at + marker.size(), out.find('\n', at) - at - marker.size());
  port_ = std::stoi(url_.substr(url_.rfind(':') + 1));
}

BoardServer::~BoardServer() { process_->Kill(SIGTERM); }

std::unique_ptr<Process> StartVerifier(const std::string& folder, const std::string& name, const RedisServer& redis,
                                       const std::vector<std::string>& extra) {
  std::vector<std::string> args{"--verifier", "--redis", "127.0.0.1:" + std::to_string(redis.port())};
  args.insert(args.end(), extra.begin(), extra.end());
  return std::make_unique<Process>(GLINT_TEST_BOARD, args, folder + "/" + name + ".out", folder + "/" + name + ".err");
}

namespace {
HttpReply Read(const httplib::Result& r) {
  HttpReply reply;
  if (!r) return reply;
  reply.status = r->status;
  reply.body = nlohmann::json::parse(r->body, nullptr, false);
  return reply;
}

httplib::Client Client(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(kHttpTimeoutSeconds);
  c.set_read_timeout(kHttpTimeoutSeconds);
  c.set_write_timeout(kHttpTimeoutSeconds);
  return c;
}
}  // namespace

HttpReply HttpGet(int port, const std::string& path) { return Read(Client(port).Get(path)); }

HttpReply HttpPost(int port, const std::string& path, const std::string& body, const std::string& token) {
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  return Read(Client(port).Post(path, headers, body, "application/json"));
}

TestPlayer Register(int port) {
  const HttpReply r = HttpPost(port, "/v1/players", "{}");
  if (r.status != 201 || !r.body.is_object()) return {};
  return {r.body.value("player", ""), r.body.value("token", ""), r.body.value("name", "")};
}

HttpReply SubmitRun(int port, const TestPlayer& player, int claim, const std::string& recording) {
  const nlohmann::json body = {{"score", claim}, {"recording", recording}};
  return HttpPost(port, "/v1/runs", body.dump(), player.token);
}

nlohmann::json WaitForVerdict(int port, const std::string& run, std::chrono::milliseconds timeout) {
  nlohmann::json last;
  WaitFor(
      [&] {
        const HttpReply r = HttpGet(port, "/v1/runs/" + run);
        last = r.body;
        return r.status == 200 && r.body.value("state", "") != "pending";
      },
      timeout);
  return last;
}

std::vector<nlohmann::json> ReadTrace(const std::string& path) {
  std::vector<nlohmann::json> events;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_object()) events.push_back(std::move(e));
  }
  return events;
}

int RunGame(const std::string& folder, const std::vector<std::string>& args, std::string* err) {
  std::vector<std::string> all{"--headless"};
  all.insert(all.end(), args.begin(), args.end());
  static int counter = 0;
  const std::string stem = folder + "/game" + std::to_string(counter++);
  Process game(GLINT_TEST_GLINTRUN, all, stem + ".out", stem + ".err",
               {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  const int code = game.Wait(std::chrono::minutes(3));
  if (err) *err = game.Err();
  return code;
}

const RecordedRun& PlayerRun(int seed, int gates, int runs) {
  static std::mutex lock;
  static std::map<std::tuple<int, int, int>, RecordedRun> made;
  std::lock_guard guard(lock);
  auto [it, fresh] = made.try_emplace({seed, gates, runs});
  if (!fresh) return it->second;
  // Kept beside the tests for this build of the game: a change of the game makes new ones.
  const auto built = std::filesystem::last_write_time(GLINT_TEST_GLINTRUN).time_since_epoch().count();
  const std::string cache = std::string(GLINT_TEST_CACHE) + "/" + std::to_string(built);
  const std::string stem =
      cache + "/seed" + std::to_string(seed) + "-gates" + std::to_string(gates) + "-runs" + std::to_string(runs);
  if (!std::filesystem::exists(stem + ".score")) {
    std::filesystem::create_directories(cache);
    const std::string work = stem + ".work-" + std::to_string(::getpid());
    std::filesystem::create_directories(work);
    RunGame(work, {"--seed", std::to_string(seed), "--autoplay", "--runs", std::to_string(runs), "--autoplay-gates",
                   std::to_string(gates), "--data-dir", work + "/data", "--record", work + "/run.rec", "--trace",
                   work + "/trace.jsonl"});
    int score = -1;
    for (const nlohmann::json& e : ReadTrace(work + "/trace.jsonl")) {
      if (e.value("event", "") == "game_over") score = e.value("score", -1);
    }
    std::filesystem::rename(work + "/run.rec", stem + ".rec");
    std::ofstream(work + "/score") << score;
    std::filesystem::rename(work + "/score", stem + ".score");
    std::filesystem::remove_all(work);
  }
  it->second.recording = ReadText(stem + ".rec");
  it->second.score = std::stoi(ReadText(stem + ".score"));
  return it->second;
}

std::string Padded(const std::string& recording, long long frames, const std::string& version) {
  Recording r;
  std::string error;
  if (!ParseRecording(recording, r, error)) return {};
  r.frames += frames;
  if (!version.empty()) r.header.version = version;
  return FormatRecording(r);
}

}  // namespace glint::test
