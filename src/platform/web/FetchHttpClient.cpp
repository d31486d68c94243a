#include "platform/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

namespace glint {

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

class FetchGet final : public HttpGet {
 public:
  // A GET when `post` is null, else a POST of `*post` with `headers`.
  FetchGet(const std::string& url, double timeoutSeconds, const std::string* post = nullptr,
           const std::vector<HttpHeader>& headers = {}) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, post ? "POST" : "GET");
    if (post) {
      // The browser reads the body and the headers from here while the request is sent.
      body_ = *post;
      attr.requestData = body_.data();
      attr.requestDataSize = body_.size();
      for (const HttpHeader& h : headers) {
        headerText_.push_back(h.name);
        headerText_.push_back(h.value);
      }
      for (const std::string& text : headerText_) headerList_.push_back(text.c_str());
      headerList_.push_back(nullptr);
      attr.requestHeaders = headerList_.data();
    }
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(timeoutSeconds * kMillisecondsPerSecond);
    attr.userData = this;
    attr.onsuccess = &FetchGet::Finished;
    attr.onerror = &FetchGet::Finished;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    // A request refused at once has already called back and been closed.
    if (!finished_) fetch_ = fetch;
    if (!fetch && !finished_) {
      response_.outcome = HttpResponse::Outcome::NetworkError;
      response_.error = "the browser would not start the request";
    }
  }
  ~FetchGet() override {
    // Closing a request still in flight cancels it; its callbacks never come.
    if (fetch_) emscripten_fetch_close(fetch_);
  }
  const HttpResponse& response() const override { return response_; }

 private:
  static void Finished(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchGet*>(fetch->userData);
    HttpResponse& r = self->response_;
    // Status 0 is no reply at all: refused, unreachable, blocked or timed out.
    if (fetch->status == 0) {
      r.outcome = HttpResponse::Outcome::NetworkError;
      r.error = fetch->statusText[0] ? fetch->statusText : "no reply";
    } else {
      r.outcome = HttpResponse::Outcome::Completed;
      r.status = fetch->status;
      r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    self->fetch_ = nullptr;
    self->finished_ = true;
  }

  emscripten_fetch_t* fetch_ = nullptr;
  bool finished_ = false;
  HttpResponse response_;
  std::string body_;
  std::vector<std::string> headerText_;     // name, value, name, value...
  std::vector<const char*> headerList_;     // the same, as the browser takes them, null-ended
};

}  // namespace

std::unique_ptr<HttpGet> FetchHttpClient::Get(const std::string& url) {
  return std::make_unique<FetchGet>(url, timeoutSeconds_);
}

std::unique_ptr<HttpGet> FetchHttpClient::Post(const std::string& url, std::string body,
                                               std::vector<HttpHeader> headers) {
  return std::make_unique<FetchGet>(url, timeoutSeconds_, &body, headers);
}

}  // namespace glint
