#pragma once
// Asynchronous HTTP requests, GET and POST, advanced by the client's Poll once a frame:
// nothing here blocks or starts a thread. Each request object carries one request.
#include <memory>
#include <string>
#include <vector>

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

/// A request in flight (a GET or a POST). Destroying it cancels and releases it.
class HttpGet {
 public:
  virtual ~HttpGet() = default;
  virtual const HttpResponse& response() const = 0;
  bool done() const { return response().outcome != HttpResponse::Outcome::Pending; }
};

/// One header of a request, "Content-Type: application/json" as {"Content-Type", "application/json"}.
struct HttpHeader {
  std::string name;
  std::string value;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  /// Starts a GET of `url`. Never null: a request that cannot even start is done at once
  /// with a NetworkError.
  virtual std::unique_ptr<HttpGet> Get(const std::string& url) = 0;
  /// Starts a POST of `body` to `url` with `headers`; the request keeps its own copies. Never
  /// null, as Get.
  virtual std::unique_ptr<HttpGet> Post(const std::string& url, std::string body, std::vector<HttpHeader> headers) = 0;
  /// Moves every request on as far as it can go without waiting.
  virtual void Poll() = 0;
};

}  // namespace glint
