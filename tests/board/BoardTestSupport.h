#pragma once
// What the board's tests share: a real redis-server on a free loopback port in a scratch
// folder, glint-board and glintrun run as the programs they are, HTTP calls, and recordings of
// real runs of the built-in player. Every process started here is ended by its object, and by
// the kernel if the test program itself dies (it is told to end with its parent).
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoopbackPort.h"
#include "server/Redis.h"

namespace glint::test {

/// A program of ours or the system's, started with `args`; stdout and stderr go to files.
class Process {
 public:
  Process(const std::string& program, const std::vector<std::string>& args, const std::string& outPath,
          const std::string& errPath, const std::vector<std::string>& environment = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  /// Sends `signal` and waits for the process to end.
  void Kill(int signal);
  /// Waits for the process to end by itself; its exit code, or -1 after `timeout`.
  int Wait(std::chrono::milliseconds timeout);
  bool Running();
  std::string Out() const;
  std::string Err() const;

 private:
  pid_t pid_ = -1;
  std::string outPath_, errPath_;
  bool ended_ = false;
  int status_ = 0;
};

/// redis-server as the board runs it: AOF on and flushed at every write, no snapshots.
class RedisServer {
 public:
  explicit RedisServer(const std::string& folder);
  ~RedisServer();
  int port() const { return port_; }
  board::RedisAddress address() const;
  /// Kills it outright (SIGKILL: no chance to write anything more).
  void Crash();
  /// Starts it again on the same port and folder (it reads its AOF back).
  void Restart();
  bool Ready();
  /// Every key with its DUMP: equal snapshots mean nothing changed.
  std::map<std::string, std::string> Snapshot();

 private:
  void Start();
  std::string folder_;
  int port_ = 0;
  std::unique_ptr<Process> process_;
};

/// glint-board on a free port against `redis`; `extra` options after the usual ones.
class BoardServer {
 public:
  BoardServer(const std::string& folder, const RedisServer& redis, const std::vector<std::string>& extra);
  /// Stops it as a service manager would (SIGTERM), its verifiers with it.
  ~BoardServer();
  const std::string& url() const { return url_; }
  int port() const { return port_; }
  Process& process() { return *process_; }
  std::string Err() const { return process_->Err(); }

 private:
  std::unique_ptr<Process> process_;
  std::string url_;
  int port_ = 0;
};

/// A verifier process of its own (glint-board --verifier).
std::unique_ptr<Process> StartVerifier(const std::string& folder, const std::string& name, const RedisServer& redis,
                                       const std::vector<std::string>& extra);

struct HttpReply {
  int status = 0;  ///< 0: no reply at all
  nlohmann::json body;
};
HttpReply HttpGet(int port, const std::string& path);
HttpReply HttpPost(int port, const std::string& path, const std::string& body, const std::string& token = {});

/// A player registered on the board at `port`: id, token, name.
struct TestPlayer {
  std::string id, token, name;
};
TestPlayer Register(int port);
/// POST /v1/runs with a claim and a recording.
HttpReply SubmitRun(int port, const TestPlayer& player, int claim, const std::string& recording);
/// Asks after `run` until it is no longer pending, for at most `timeout`.
nlohmann::json WaitForVerdict(int port, const std::string& run, std::chrono::milliseconds timeout);

/// A session of the built-in player (`runs` games of `gates` points at most, seed `seed`): its
/// recording as --record writes it, and the score of its last game over in its trace. Made
/// with the real glintrun once per build and kept beside the tests.
struct RecordedRun {
  std::string recording;
  int score = 0;
};
const RecordedRun& PlayerRun(int seed, int gates, int runs = 1);

/// The recording with `frames` idle frames more after its last (sealed again): the same run,
/// another file. `version` replaces its version when given.
std::string Padded(const std::string& recording, long long frames, const std::string& version = {});

/// glintrun, headless, with `args`; stdout and stderr into files in `folder`. Its exit code.
int RunGame(const std::string& folder, const std::vector<std::string>& args, std::string* err = nullptr);

/// The trace file's events, one JSON object a line.
std::vector<nlohmann::json> ReadTrace(const std::string& path);

/// Waits until `done` holds, for at most `timeout`, looking every few milliseconds.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

std::string ReadText(const std::string& path);

}  // namespace glint::test
