#pragma once
// What the services tests share: a scratch folder, a child process with its output read,
// and a real HTTPS server on the loopback address with a certificate made for it.
#include <sys/types.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace glint::test {

/// Runs a program to its end; returns its exit status (-1 when it could not run).
int RunProgram(const std::vector<std::string>& argv);

/// The consent test server (consent_server.py) with its own self-signed certificate for
/// 127.0.0.1, made with openssl in `folder`. Killed when this goes.
class HttpsTestServer {
 public:
  explicit HttpsTestServer(const std::string& folder);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  /// The certificate clients must trust to talk to it (PEM).
  const std::string& certificate() const { return cert_; }
  /// The consent endpoint of one of the server's cases ("true", "hang", ...).
  std::string Url(const std::string& reply) const;

 private:
  std::string cert_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace glint::test
