#include "server/Supervisor.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace glint::board {

namespace {
// A verifier that keeps dying is started again no faster than this.
constexpr auto kRestartPause = std::chrono::milliseconds(500);
constexpr auto kWatchPause = std::chrono::milliseconds(100);
constexpr int kExecFailed = 127;
}  // namespace

Supervisor::Supervisor(std::string program, std::vector<std::string> arguments, int count)
    : program_(std::move(program)), arguments_(std::move(arguments)) {
  for (int i = 0; i < count; ++i) {
    if (const pid_t pid = Spawn(); pid > 0) children_.push_back(pid);
  }
  if (count > 0) watcher_ = std::thread([this] { Watch(); });
}

Supervisor::~Supervisor() { Stop(); }

pid_t Supervisor::Spawn() {
  std::vector<char*> argv;
  argv.push_back(program_.data());
  for (std::string& a : arguments_) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child ends with its parent, however the parent ends, and takes signals again.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv(program_.c_str(), argv.data());
    ::_exit(kExecFailed);
  }
  if (pid < 0) std::perror("glint-board: cannot start a verifier");
  return pid;
}

void Supervisor::Watch() {
  while (!stopping_) {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, WNOHANG);
    if (pid <= 0) {
      std::this_thread::sleep_for(kWatchPause);
      continue;
    }
    std::lock_guard lock(mutex_);
    const auto it = std::find(children_.begin(), children_.end(), pid);
    if (it == children_.end() || stopping_) continue;
    std::fprintf(stderr, "glint-board: verifier %d ended (%s %d); starting another\n", pid,
                 WIFSIGNALED(status) ? "signal" : "exit code", WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    std::this_thread::sleep_for(kRestartPause);
    *it = Spawn();
  }
}

void Supervisor::Stop() {
  if (stopping_.exchange(true)) return;
  if (watcher_.joinable()) watcher_.join();
  std::lock_guard lock(mutex_);
  for (pid_t pid : children_) {
    if (pid > 0) ::kill(pid, SIGTERM);
  }
  for (pid_t pid : children_) {
    if (pid > 0) ::waitpid(pid, nullptr, 0);
  }
  children_.clear();
}

}  // namespace glint::board
