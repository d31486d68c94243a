#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/desktop/OpenDescriptors.h"

namespace glint {

namespace {
// Bundles of every authority a system trusts are a few hundred kilobytes.
constexpr std::size_t kMaxCaBundleBytes = 16 * 1024 * 1024;
// Replies larger than this are not the small JSON documents the game asks for.
constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
constexpr long kMillisecondsPerSecond = 1000;
// Where Debian keeps the system's authorities, when libcurl does not say.
constexpr const char* kSystemCaBundle = "/etc/ssl/certs/ca-certificates.crt";

std::string ReadText(const std::string& path, std::string& error) {
  ReadFileResult r = ReadWholeFile(path, kMaxCaBundleBytes);
  if (r.status != ReadFileStatus::Ok) {
    error = r.status == ReadFileStatus::Missing ? "no such file " + path : r.error;
    return {};
  }
  return std::string(r.bytes.begin(), r.bytes.end());
}

// libcurl's own default bundle path, else the system's.
std::string SystemCaBundlePath() {
  std::string path = kSystemCaBundle;
  if (CURL* probe = curl_easy_init()) {
    char* info = nullptr;
    if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &info) == CURLE_OK && info && *info) path = info;
    curl_easy_cleanup(probe);
  }
  return path;
}

// Every connection's socket is made close-on-exec, so the programs the game opens (a
// picture viewer, a browser) never hold a connection of ours.
curl_socket_t OpenCloseOnExecSocket(void*, curlsocktype, curl_sockaddr* address) {
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}
}  // namespace

class CurlGet;

struct CurlHttpClient::Impl {
  CurlHttpSettings settings;
  CURLM* multi = nullptr;
  // The system's authorities with the extra one after them; empty: libcurl's defaults.
  std::string caBundle;
  std::vector<CurlGet*> live;
  ~Impl();
};

class CurlGet final : public HttpGet {
 public:
  CurlGet(CurlHttpClient::Impl* client, CURL* easy) : client_(client), easy_(easy) {}
  ~CurlGet() override {
    if (headers_) curl_slist_free_all(headers_);
    if (!easy_) return;
    if (attached_) curl_multi_remove_handle(client_->multi, easy_);
    curl_easy_cleanup(easy_);
    std::erase(client_->live, this);
  }
  const HttpResponse& response() const override { return response_; }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* get = static_cast<CurlGet*>(self);
    const size_t n = size * count;
    if (get->response_.body.size() + n > kMaxBodyBytes) return 0;  // aborts the transfer
    get->response_.body.append(data, n);
    return n;
  }

  void Finish(CURLcode code) {
    if (code == CURLE_OK) {
      response_.outcome = HttpResponse::Outcome::Completed;
      curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
    } else {
      response_.outcome = HttpResponse::Outcome::NetworkError;
      response_.error = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
      response_.body.clear();
    }
    curl_multi_remove_handle(client_->multi, easy_);
    attached_ = false;
  }
  void Fail(const std::string& why) {
    response_.outcome = HttpResponse::Outcome::NetworkError;
    response_.error = why;
  }

  CurlHttpClient::Impl* client_;
  CURL* easy_;
  bool attached_ = false;
  HttpResponse response_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
  // A POST's body and headers, which libcurl reads from here until the transfer ends.
  std::string body_;
  curl_slist* headers_ = nullptr;
};

CurlHttpClient::Impl::~Impl() {
  // Requests still held elsewhere lose their transfer; their destructors then only clean up.
  for (CurlGet* get : live) {
    if (get->attached_) curl_multi_remove_handle(multi, get->easy_);
    get->attached_ = false;
  }
  if (multi) curl_multi_cleanup(multi);
}

std::unique_ptr<CurlHttpClient> CurlHttpClient::Create(const CurlHttpSettings& settings, std::string& error) {
  static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!started) {
    error = "libcurl could not start";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  if (!settings.extraCaFile.empty()) {
    const std::string extra = ReadText(settings.extraCaFile, error);
    if (extra.empty()) {
      if (error.empty()) error = "the certificate file " + settings.extraCaFile + " is empty";
      return nullptr;
    }
    std::string ignored;
    impl->caBundle = ReadText(SystemCaBundlePath(), ignored) + "\n" + extra + "\n";
  }
  // The transfer set opens a socket pair of its own, without close-on-exec: marked here.
  const std::vector<int> before = OpenDescriptors();
  impl->multi = curl_multi_init();
  CloseOnExecSince(before);
  if (!impl->multi) {
    error = "libcurl could not make a transfer set";
    return nullptr;
  }
  return std::unique_ptr<CurlHttpClient>(new CurlHttpClient(std::move(impl)));
}

CurlHttpClient::CurlHttpClient(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
CurlHttpClient::~CurlHttpClient() = default;

std::unique_ptr<HttpGet> CurlHttpClient::Get(const std::string& url) { return Start(url, nullptr, {}); }

std::unique_ptr<HttpGet> CurlHttpClient::Post(const std::string& url, std::string body, std::vector<HttpHeader> headers) {
  return Start(url, &body, headers);
}

std::unique_ptr<HttpGet> CurlHttpClient::Start(const std::string& url, std::string* postBody,
                                               const std::vector<HttpHeader>& headers) {
  CURL* easy = curl_easy_init();
  auto get = std::make_unique<CurlGet>(impl_.get(), easy);
  if (!easy) {
    get->Fail("libcurl could not make a request");
    return get;
  }
  impl_->live.push_back(get.get());
  const long timeoutMs = std::lround(impl_->settings.timeoutSeconds * kMillisecondsPerSecond);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, impl_->settings.protocols.c_str());
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, impl_->settings.protocols.c_str());
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlGet::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, get.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, get->errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, get.get());
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenCloseOnExecSocket);
  if (!impl_->caBundle.empty()) {
    curl_blob blob{impl_->caBundle.data(), impl_->caBundle.size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
  }
  if (postBody) {
    get->body_ = std::move(*postBody);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, get->body_.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(get->body_.size()));
    // No "Expect: 100-continue" round trip before a large body: the board answers at once.
    get->headers_ = curl_slist_append(get->headers_, "Expect:");
  }
  for (const HttpHeader& h : headers) {
    // A header with a line break in it would be two headers: such a request is not sent.
    if ((h.name + h.value).find_first_of("\r\n") != std::string::npos) {
      get->Fail("a request header holds a line break");
      return get;
    }
    get->headers_ = curl_slist_append(get->headers_, (h.name + ": " + h.value).c_str());
  }
  if (get->headers_) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, get->headers_);
  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    get->Fail("libcurl could not start the request");
    return get;
  }
  get->attached_ = true;
  return get;
}

void CurlHttpClient::Poll() {
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CurlGet* get = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &get);
    if (get) get->Finish(msg->data.result);
  }
}

}  // namespace glint
