#pragma once
// HTTP GETs and POSTs through the browser's fetch (emscripten's fetch API): the browser does the work
// and calls back between frames, so Poll has nothing to do. The browser checks certificates;
// a reply the page may not read (no CORS permission) arrives as a network error.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/HttpClient.h"

namespace glint {

class FetchHttpClient final : public HttpClient {
 public:
  /// A request unanswered for this long is given up as a network error.
  explicit FetchHttpClient(double timeoutSeconds = 5.0) : timeoutSeconds_(timeoutSeconds) {}
  std::unique_ptr<HttpGet> Get(const std::string& url) override;
  std::unique_ptr<HttpGet> Post(const std::string& url, std::string body, std::vector<HttpHeader> headers) override;
  void Poll() override {}

 private:
  double timeoutSeconds_;
};

}  // namespace glint
