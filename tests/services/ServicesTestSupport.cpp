#include "ServicesTestSupport.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace glint::test {

namespace {
// The tests run on SDL's dummy drivers: no display or sound card needed.
const bool kDriversChosen = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> out;
  for (std::string& a : args) out.push_back(a.data());
  out.push_back(nullptr);
  return out;
}
}  // namespace

int RunProgram(const std::vector<std::string>& argv) {
  std::vector<std::string> args = argv;
  std::vector<char*> raw = Argv(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

HttpsTestServer::HttpsTestServer(const std::string& folder) {
  cert_ = folder + "/server-cert.pem";
  const std::string key = folder + "/server-key.pem";
  if (RunProgram({GLINT_TEST_OPENSSL, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                  cert_, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}) != 0) {
    return;
  }
  int out[2];
  if (pipe(out) != 0) return;
  std::vector<std::string> args = {GLINT_TEST_PYTHON, GLINT_TEST_CONSENT_SERVER, cert_, key};
  std::vector<char*> raw = Argv(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const int rc = posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    pid_ = -1;
    close(out[0]);
    return;
  }
  // The server prints its port once it listens.
  FILE* reader = fdopen(out[0], "r");
  int port = 0;
  if (reader && std::fscanf(reader, "%d", &port) == 1) port_ = port;
  if (reader) std::fclose(reader);
}

HttpsTestServer::~HttpsTestServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::string HttpsTestServer::Url(const std::string& reply) const {
  return "https://127.0.0.1:" + std::to_string(port_) + "/" + reply + "/getconfig/pubvendors";
}

}  // namespace glint::test
