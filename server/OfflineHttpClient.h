#pragma once
// An HTTP client that reaches nothing: every request fails at once. A replay asks no server
// (a headless run without a consent address asks none), and a verifier must not either.
#include "platform/services/HttpClient.h"

namespace glint::board {

class OfflineHttpClient final : public HttpClient {
 public:
  std::unique_ptr<HttpGet> Get(const std::string&) override { return Failed(); }
  std::unique_ptr<HttpGet> Post(const std::string&, std::string, std::vector<HttpHeader>) override { return Failed(); }
  void Poll() override {}

 private:
  class FailedRequest final : public HttpGet {
   public:
    FailedRequest() {
      response_.outcome = HttpResponse::Outcome::NetworkError;
      response_.error = "a replay reaches no network";
    }
    const HttpResponse& response() const override { return response_; }

   private:
    HttpResponse response_;
  };
  static std::unique_ptr<HttpGet> Failed() { return std::make_unique<FailedRequest>(); }
};

}  // namespace glint::board
