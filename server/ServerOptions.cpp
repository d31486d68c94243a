#include "server/ServerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace glint::board {

namespace {

constexpr int kMaxPort = 65535;
constexpr int kMaxVerifiers = 256;
constexpr int kMaxThreads = 4096;
// A minute: a top older than that is no longer the board.
constexpr long long kMaxTopCacheMillis = 60000;
constexpr long long kMaxRequestBytes = 1LL << 30;
constexpr double kMillisPerSecond = 1000;
constexpr double kMaxClaimTimeoutSeconds = 24 * 3600;

bool ParseNumber(const std::string& text, long long low, long long high, long long& out) {
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && p == text.data() + text.size() && out >= low && out <= high;
}

// A prefix is part of every key: letters, digits and a few separators only.
bool IsPrefix(const std::string& text) {
  return !text.empty() && text.size() <= 64 &&
         text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
             std::string::npos;
}

}  // namespace

std::string ServerUsage() {
  return "usage: glint-board [options]\n"
         "  --host ADDR              address to listen on (default 127.0.0.1)\n"
         "  --port N                 port to listen on (default 0: a free one, printed at start)\n"
         "  --redis HOST:PORT        the Redis holding the board (default 127.0.0.1:6379)\n"
         "  --verifiers N            verifier processes to start and keep running (default 1)\n"
         "  --verifier               be one verifier only, serving no HTTP\n"
         "  --claim-timeout S        seconds without word from a verifier before its run is taken over (30)\n"
         "  --runs-per-minute N      runs one player may send a minute (10)\n"
         "  --players-per-minute N   players one address may register a minute (30)\n"
         "  --max-request-bytes N    largest request body taken (16777216)\n"
         "  --threads N              requests served at once (128)\n"
         "  --top-cache-ms N         milliseconds the top rows are served again before a new read (100; 0: never)\n"
         "  --allow-origin ORIGIN    the web page origin allowed to call the API (CORS), or *\n"
         "  --prefix NAME            prefix of the board's Redis keys (default glint)\n"
         "  --version                print the version and exit\n"
         "  --help                   this text\n";
}

bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    std::string v;
    auto value = [&] {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
        error = opt + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    auto number = [&](long long low, long long high, long long& out) {
      if (!value()) return false;
      if (ParseNumber(v, low, high, out)) return true;
      error = opt + " wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", got \"" +
              v + "\"";
      return false;
    };
    long long n = 0;
    if (opt == "--help" || opt == "-h") {
      o.help = true;
    } else if (opt == "--version") {
      o.version = true;
    } else if (opt == "--verifier") {
      o.verifierOnly = true;
    } else if (opt == "--host") {
      if (!value()) return false;
      o.host = v;
    } else if (opt == "--port") {
      if (!number(0, kMaxPort, n)) return false;
      o.port = static_cast<int>(n);
    } else if (opt == "--redis") {
      if (!value() || !ParseRedisAddress(v, o.api.redis, error)) return false;
    } else if (opt == "--verifiers") {
      if (!number(0, kMaxVerifiers, n)) return false;
      o.verifiers = static_cast<int>(n);
    } else if (opt == "--claim-timeout") {
      if (!value()) return false;
      char* end = nullptr;
      const double s = std::strtod(v.c_str(), &end);
      if (end != v.c_str() + v.size() || !std::isfinite(s) || s <= 0 || s > kMaxClaimTimeoutSeconds) {
        error = "--claim-timeout wants seconds above zero, got \"" + v + "\"";
        return false;
      }
      o.verifier.claimTimeout = std::chrono::milliseconds(std::lround(s * kMillisPerSecond));
    } else if (opt == "--runs-per-minute") {
      if (!number(1, 1000000, n)) return false;
      o.api.store.runsPerMinute = static_cast<int>(n);
    } else if (opt == "--players-per-minute") {
      if (!number(1, 1000000, n)) return false;
      o.api.store.playersPerMinute = static_cast<int>(n);
    } else if (opt == "--max-request-bytes") {
      if (!number(1024, kMaxRequestBytes, n)) return false;
      o.api.maxRequestBytes = static_cast<std::size_t>(n);
    } else if (opt == "--threads") {
      if (!number(1, kMaxThreads, n)) return false;
      o.api.threads = static_cast<int>(n);
    } else if (opt == "--top-cache-ms") {
      if (!number(0, kMaxTopCacheMillis, n)) return false;
      o.api.topCacheLife = std::chrono::milliseconds(n);
    } else if (opt == "--allow-origin") {
      if (!value()) return false;
      if (v.find_first_of("\r\n") != std::string::npos) {
        error = "--allow-origin wants one origin";
        return false;
      }
      o.api.allowOrigin = v;
    } else if (opt == "--prefix") {
      if (!value()) return false;
      if (!IsPrefix(v)) {
        error = "--prefix wants letters, digits, '_', '-' or '.', got \"" + v + "\"";
        return false;
      }
      o.api.store.prefix = v;
    } else {
      error = "unknown option \"" + opt + "\" (see --help)";
      return false;
    }
  }
  // The verifiers work on the same store as the front.
  o.verifier.redis = o.api.redis;
  o.verifier.store = o.api.store;
  o.verifier.limits = o.api.limits;
  return true;
}

std::vector<std::string> VerifierArguments(const ServerOptions& o) {
  const double timeout = static_cast<double>(o.verifier.claimTimeout.count()) / kMillisPerSecond;
  return {"--verifier",
          "--redis", o.api.redis.host + ":" + std::to_string(o.api.redis.port),
          "--prefix", o.api.store.prefix,
          "--claim-timeout", std::to_string(timeout)};
}

}  // namespace glint::board
