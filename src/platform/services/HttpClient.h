#pragma once
// One asynchronous HTTP GET at a time per request object, advanced by the client's Poll once
// a frame: nothing here blocks or starts a thread.
#include <memory>
#include <string>

namespace glint {

struct HttpResponse {
  enum class Outcome {
    Pending,       ///< not finished yet
    Completed,     ///< a reply came; `status` and `body` hold it (any status, 500 included)
    NetworkError,  ///< no reply: refused, unreachable, bad certificate, timed out
  };
  Outcome outcome = Outcome::Pending;
  long status = 0;
  std::string body;
  std::string error;  ///< what went wrong, for NetworkError
};

/// A request in flight. Destroying it cancels and releases it.
class HttpGet {
 public:
  virtual ~HttpGet() = default;
  virtual const HttpResponse& response() const = 0;
  bool done() const { return response().outcome != HttpResponse::Outcome::Pending; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  /// Starts a GET of `url`. Never null: a request that cannot even start is done at once
  /// with a NetworkError.
  virtual std::unique_ptr<HttpGet> Get(const std::string& url) = 0;
  /// Moves every request on as far as it can go without waiting.
  virtual void Poll() = 0;
};

}  // namespace glint
