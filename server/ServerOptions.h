#pragma once
// glint-board's command line. Every option is optional; anything wrong is one clear line.
#include <optional>
#include <string>
#include <vector>

#include "server/BoardApi.h"
#include "server/Verifier.h"

namespace glint::board {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;            ///< 0: a free port, printed at start
  int verifiers = 1;       ///< verifier processes this server starts and keeps running
  bool verifierOnly = false;  ///< --verifier: be one verifier, serve no HTTP
  bool help = false;
  bool version = false;
  ApiSettings api;
  VerifierSettings verifier;
};

/// Fills `options` from the arguments after the program's name. False with a one-line
/// `error` for an unknown option, a missing value or one out of range.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error);

/// The arguments that start one verifier process with the same Redis, store and limits.
std::vector<std::string> VerifierArguments(const ServerOptions& options);

std::string ServerUsage();

}  // namespace glint::board
