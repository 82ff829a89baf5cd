/*
 * Runs each accepted request on a thread of its own while the main thread polls it. Send fills a
 * shared Transfer, checks the address and starts Perform, which calls Exchange once per hop and
 * puts each redirect target to the policy before following it. The thread writes the outcome and
 * sets `done` last; the getters read without a lock, so they rely on IsDone() having returned
 * true. Destroying the WebRequest sets `cancelled`, which the progress callback turns into an
 * aborted transfer.
 */
#include "platform/net/web_request.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/net/curl_library.h"
#include "platform/net/url_policy.h"

namespace pw {

struct WebRequest::Transfer {
  // The options, settings and loopbackOnly are filled in before the thread starts and only read
  // afterwards, so they need no lock.
  HttpRequestOptions options;
  HttpSettings settings;
  bool loopbackOnly = false;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
  // Written by the thread before `done`, read by the main thread after it.
  long code = 0;
  std::string body, error;
  bool networkError = false;
};

namespace {

using Clock = std::chrono::steady_clock;

// The request threads; those still running when the process ends are cancelled and joined.
class TransferThreads {
 public:
  ~TransferThreads() {
    std::lock_guard lock(mutex_);
    // All are flagged before the first join, so the transfers wind down together and not one after
    // another.
    for (auto& [thread, transfer] : running_) transfer->cancelled = true;
    for (auto& [thread, transfer] : running_) thread.join();
  }
  // The thread gets a bare reference; the shared_ptr stored beside it keeps the Transfer alive
  // until the join, even after the WebRequest is gone.
  void Start(std::shared_ptr<WebRequest::Transfer> transfer, void (*work)(WebRequest::Transfer&)) {
    std::lock_guard lock(mutex_);
    // Joins the threads that have finished.
    std::erase_if(running_, [](auto& entry) {
      // `done` is the last thing Perform sets, so the join that follows hardly waits.
      if (!entry.second->done) return false;
      entry.first.join();
      return true;
    });
    running_.emplace_back(std::thread(work, std::ref(*transfer)), transfer);
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::thread, std::shared_ptr<WebRequest::Transfer>>> running_;
};

TransferThreads& Threads() {
  static TransferThreads threads;
  return threads;
}

// A plain int changed by the WebRequest constructor and destructor, so handles are to be made and
// dropped on one thread. It counts handles, finished ones included.
int inFlight = 0;

// overCap tells a stop made by OnData from other write errors, which libcurl reports with the same
// code.
struct Received {
  WebRequest::Transfer* transfer;
  bool overCap = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Received*>(user);
  size_t n = size * count;
  // Tested before appending, so the body never grows past maxBytes; a body of exactly maxBytes is
  // accepted.
  if (r->transfer->body.size() + n > r->transfer->options.maxBytes) {
    r->overCap = true;
    return 0;  // ends the transfer
  }
  r->transfer->body.append(data, n);
  return n;
}

// A non-zero return makes libcurl abort the transfer, which is how `cancelled` reaches a running
// easy_perform.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebRequest::Transfer*>(user)->cancelled ? 1 : 0;
}

struct EasyFree {
  void operator()(CURL* c) const { Curl()->easy_cleanup(c); }
};
struct ListFree {
  void operator()(curl_slist* l) const { Curl()->slist_free_all(l); }
};

// At least 1, because libcurl reads a timeout of 0 as "use the default", which for the whole
// transfer means no limit. 0.0004 seconds would otherwise become 0.
long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000)); }

// One exchange with one address; returns the address a redirect leads to, or "".
std::string Exchange(WebRequest::Transfer& t, const std::string& url, bool first, Clock::time_point deadline) {
  const CurlLibrary* lib = Curl();  // loaded: Send refuses every request without it
  std::unique_ptr<CURL, EasyFree> curl(lib->easy_init());
  if (!curl) {
    t.error = "cannot start a web request";
    return "";
  }
  CURL* c = curl.get();
  Received received{&t};
  // libcurl keeps only the pointer to the list, so it has to live until easy_perform returns.
  std::unique_ptr<curl_slist, ListFree> headers;
  // All hops share one deadline: with 30 seconds in total and 12 used, this hop gets 18.
  double left = std::chrono::duration<double>(deadline - Clock::now()).count();
  if (left <= 0) {
    t.error = url + ": timed out";
    return "";
  }
  lib->easy_setopt(c, CURLOPT_URL, url.c_str());
  lib->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // each hop is checked against the policy here
  // Keeps libcurl from using signals for timeouts, which would not be sound with several threads.
  lib->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(std::min(t.settings.connectTimeoutSeconds, left)));
  lib->easy_setopt(c, CURLOPT_TIMEOUT_MS, Milliseconds(left));
  lib->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  lib->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!t.settings.caFile.empty()) lib->easy_setopt(c, CURLOPT_CAINFO, t.settings.caFile.c_str());
  // A loopback address is never sent through a proxy.
  if (auto parts = ParseWebUrl(url); parts && IsLoopbackHost(parts->host)) lib->easy_setopt(c, CURLOPT_NOPROXY, "*");
  // Turns away a response whose declared length is over the cap; OnData catches those that declare
  // none.
  lib->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxBytes));
  lib->easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
  lib->easy_setopt(c, CURLOPT_WRITEDATA, &received);
  lib->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  lib->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  lib->easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  // The method and body go to the first address only; a redirect is followed with a plain GET.
  if (first) {
    std::string method = t.options.method;
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    lib->easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (!t.options.body.empty()) {
      headers.reset(lib->slist_append(nullptr, "Content-Type: application/json"));
      lib->easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
      // libcurl does not copy this body, so it is read from the Transfer, which outlives the call.
      // The explicit size below lets it contain NUL bytes.
      lib->easy_setopt(c, CURLOPT_POSTFIELDS, t.options.body.c_str());
      lib->easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.options.body.size()));
    }
  }
  CURLcode result = lib->easy_perform(c);
  if (result != CURLE_OK) {
    if (received.overCap || result == CURLE_FILESIZE_EXCEEDED)
      t.error = url + ": the response is larger than " + std::to_string(t.options.maxBytes) + " bytes";
    else if (t.cancelled)
      t.error = url + ": cancelled";
    else
      t.error = url + ": " + lib->easy_strerror(result);
    t.body.clear();
    return "";
  }
  lib->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.code);
  char* location = nullptr;
  // libcurl gives the redirect target as an absolute address in memory owned by the handle;
  // returning it as a std::string copies it before the handle is freed. A 3xx without a target is
  // kept as the final response.
  if (t.code >= 300 && t.code < 400 && lib->easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
    return location;
  return "";
}

void Perform(WebRequest::Transfer& t) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(Milliseconds(t.settings.totalTimeoutSeconds));
  std::string url = t.options.url;
  for (int hop = 0;; ++hop) {
    std::string next = Exchange(t, url, hop == 0, deadline);
    if (next.empty()) break;
    // Drops the redirect's own response, so a failure on the next hop leaves the code at 0 and the
    // size cap starts afresh.
    t.code = 0;
    t.body.clear();
    // With maxRedirects at 3, hops 0 to 2 may lead on; a redirect from hop 3 would be the fourth
    // and ends the request.
    if (hop == t.settings.maxRedirects) {
      t.error = t.options.url + ": more than " + std::to_string(t.settings.maxRedirects) + " redirects";
      break;
    }
    if (std::string refusal = RequestRefusal(next, t.loopbackOnly); !refusal.empty()) {
      t.error = t.options.url + " redirects to " + refusal;
      break;
    }
    url = next;
  }
  // Taken before the HTTP message is added, so a 404 has an error text and its body but no
  // networkError.
  t.networkError = !t.error.empty();
  if (!t.networkError && t.code >= 400) t.error = url + ": HTTP " + std::to_string(t.code);
  // Must stay the last write: the release pairs with the acquire in IsDone(), making the fields
  // written before it visible to the main thread.
  t.done.store(true, std::memory_order_release);
}

}  // namespace

HttpSettings& WebRequest::settings() {
  static HttpSettings s;
  return s;
}

int WebRequest::InFlight() { return inFlight; }

std::shared_ptr<WebRequest> WebRequest::Send(HttpRequestOptions options) {
  auto t = std::make_shared<Transfer>();
  t->options = std::move(options);
  // A copy, so later changes to the shared settings leave this request alone.
  t->settings = settings();
  t->loopbackOnly = Engine::Exists() && Engine::Get().backend().headless();
  auto request = std::make_shared<WebRequest>(t);
  // The handle already exists here, so a refused request also counts in InFlight() until it is
  // dropped.
  if (std::string refusal = RequestRefusal(t->options.url, t->loopbackOnly); !refusal.empty()) {
    t->error = refusal;
    t->networkError = true;
    t->done = true;
    return request;
  }
  Threads().Start(t, Perform);
  return request;
}

WebRequest::WebRequest(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) { ++inFlight; }

WebRequest::~WebRequest() {
  transfer_->cancelled = true;
  --inFlight;
}

bool WebRequest::IsDone() const { return transfer_->done.load(std::memory_order_acquire); }
long WebRequest::responseCode() const { return transfer_->code; }
const std::string& WebRequest::text() const { return transfer_->body; }
bool WebRequest::networkError() const { return transfer_->networkError; }
bool WebRequest::httpError() const { return !transfer_->networkError && transfer_->code >= 400; }
const std::string& WebRequest::error() const { return transfer_->error; }
const std::string& WebRequest::url() const { return transfer_->options.url; }

}  // namespace pw
