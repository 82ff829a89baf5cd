#pragma once
// Web requests off the frame loop: each runs on a thread of its own and is awaited by a
// routine (`co_await request;`). Only the addresses of url_policy.h are reached; TLS
// certificates and host names are verified against the system's store (or a CA file of the
// settings); the connection and the whole exchange have timeouts, the response a size cap and
// redirects a limit. Letting go of a request's last handle cancels it.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace pw {

struct HttpSettings {
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;  // the whole exchange, redirects included
  int maxRedirects = 3;
  std::string caFile;               // "": the system's certificate store
};

inline constexpr size_t kMaxResponseBytes = size_t{1} << 20;
inline constexpr size_t kMaxPictureBytes = size_t{4} << 20;

struct HttpRequestOptions {
  std::string url;
  std::string method = "GET";  // sent upper-cased: HTTP methods are case-sensitive
  std::string body;            // raw upload data, sent as JSON when not empty
  size_t maxBytes = kMaxResponseBytes;
};

class WebRequest {
 public:
  struct Transfer;  // shared with the request's thread

  // Starts a request. One that the address policy refuses is done at once with an error. A
  // headless run (tests, scripted play) reaches loopback hosts only.
  static std::shared_ptr<WebRequest> Send(HttpRequestOptions options);

  // The settings of requests sent from now on (main thread).
  static HttpSettings& settings();
  // Requests sent and still held by whoever awaits them.
  static int InFlight();

  explicit WebRequest(std::shared_ptr<Transfer> transfer);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool IsDone() const;
  // The rest is read once done.
  long responseCode() const;     // 0: no response
  const std::string& text() const;
  bool networkError() const;     // no usable response: refused, unreachable, TLS, timeout, too large
  bool httpError() const;        // a response with a code of 400 or more
  const std::string& error() const;  // what went wrong, "" when nothing did
  const std::string& url() const;

 private:
  std::shared_ptr<Transfer> transfer_;
};

}  // namespace pw
