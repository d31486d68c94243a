// glint-board: the online board's HTTP front and its verifiers, on Redis.
//   glint-board --redis 127.0.0.1:6379 --port 8080 --verifiers 4    the front and four verifiers
//   glint-board --verifier --redis HOST:PORT                          one more verifier, anywhere
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/core/Version.h"
#include "server/BoardApi.h"
#include "server/ServerOptions.h"
#include "server/Supervisor.h"
#include "server/Verifier.h"

namespace {

constexpr int kBadStart = 2;
std::atomic<bool> stopVerifier{false};
std::atomic<bool> replaying{false};

// Between runs a verifier ends after the one it is on; in the middle of a replay it ends at
// once, and the run is taken over by another verifier after the claim timeout.
void StopVerifier(int) {
  if (replaying) _exit(0);
  stopVerifier = true;
}

int Verify(const glint::board::ServerOptions& options) {
  struct sigaction on{};
  on.sa_handler = StopVerifier;
  sigaction(SIGTERM, &on, nullptr);
  sigaction(SIGINT, &on, nullptr);
  glint::board::VerifierSettings settings = options.verifier;
  if (settings.consumer.empty()) settings.consumer = glint::board::DefaultConsumerName();
  glint::board::RunVerifier(settings, stopVerifier, &replaying);
  return 0;
}

int Serve(const glint::board::ServerOptions& options) {
  // Signals are taken by one thread of our own; every other thread (and so the library's
  // workers) has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client gone mid-reply must not end the server.
  signal(SIGPIPE, SIG_IGN);

  glint::board::BoardApi api(options.api);
  std::string error;
  const int port = api.Bind(options.host, options.port, error);
  if (port == 0) {
    std::fprintf(stderr, "glint-board: %s\n", error.c_str());
    return 1;
  }
  std::error_code ec;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  glint::board::Supervisor verifiers(self, glint::board::VerifierArguments(options), options.verifiers);
  std::printf("glint-board: listening on http://%s:%d\n", options.host.c_str(), port);
  std::fflush(stdout);

  std::atomic<bool> signalled{false};
  std::thread watcher([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    signalled = true;
    api.Stop();
  });
  api.Serve();
  verifiers.Stop();
  // Serve also ends when the listening socket fails; the watcher is then woken by hand.
  if (!signalled) pthread_kill(watcher.native_handle(), SIGTERM);
  watcher.join();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  glint::board::ServerOptions options;
  std::string error;
  if (!glint::board::ParseServerOptions({argv + 1, argv + argc}, options, error)) {
    std::fprintf(stderr, "glint-board: %s\n", error.c_str());
    return kBadStart;
  }
  if (options.help) {
    std::fputs(glint::board::ServerUsage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("glint-board %s\n", glint::kGameVersion);
    return 0;
  }
  return options.verifierOnly ? Verify(options) : Serve(options);
}
