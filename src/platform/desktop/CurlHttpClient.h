#pragma once
// HTTPS GETs and POSTs over libcurl's multi interface: every request is one easy handle on one multi
// handle, moved on by Poll (curl_multi_perform, which never waits). Certificates and host
// names are always verified against the system's authorities plus an optional extra one.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/HttpClient.h"

namespace glint {

struct CurlHttpSettings {
  /// A request unanswered for this long is given up as a network error: a server that
  /// accepts and never answers cannot hold the game's adverts back for a whole launch.
  double timeoutSeconds = 5.0;
  /// A PEM file of one more certificate authority to trust (a test server's own); empty:
  /// the system's authorities only.
  std::string extraCaFile;
  /// Only these schemes are fetched (comma-separated, as libcurl takes them). Redirects are
  /// never followed, so a client told "http,https" for one loopback address reaches no other.
  std::string protocols = "https";
};

class CurlHttpClient final : public HttpClient {
 public:
  /// Returns null with a one-line `error` when libcurl cannot start or the extra authority
  /// cannot be read.
  static std::unique_ptr<CurlHttpClient> Create(const CurlHttpSettings& settings, std::string& error);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::unique_ptr<HttpGet> Get(const std::string& url) override;
  std::unique_ptr<HttpGet> Post(const std::string& url, std::string body, std::vector<HttpHeader> headers) override;
  void Poll() override;

  struct Impl;

 private:
  explicit CurlHttpClient(std::unique_ptr<Impl> impl);
  // A GET when `postBody` is null, else a POST of it (moved into the request).
  std::unique_ptr<HttpGet> Start(const std::string& url, std::string* postBody, const std::vector<HttpHeader>& headers);
  std::unique_ptr<Impl> impl_;
};

}  // namespace glint
