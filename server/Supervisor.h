#pragma once
// Keeps N verifier processes running beside the HTTP front: each is this same program started
// with --verifier, told to end when its parent ends; one that dies is started again (its run,
// if it had one, is taken over by a verifier after the claim timeout).
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace glint::board {

class Supervisor {
 public:
  /// `program` and `arguments` (after the program's name) start one verifier.
  Supervisor(std::string program, std::vector<std::string> arguments, int count);
  ~Supervisor();
  Supervisor(const Supervisor&) = delete;
  Supervisor& operator=(const Supervisor&) = delete;

  /// Asks every verifier to end (SIGTERM) and waits for them.
  void Stop();

 private:
  pid_t Spawn();
  void Watch();

  std::string program_;
  std::vector<std::string> arguments_;
  std::mutex mutex_;
  std::vector<pid_t> children_;
  std::atomic<bool> stopping_{false};
  std::thread watcher_;
};

}  // namespace glint::board
