// The HTTP client against servers on loopback: answers, errors, caps, redirects, timeouts,
// the address policy and verified TLS.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "feed/loopback_server.h"
#include "feed/tls_server.h"
#include "platform/net/url_policy.h"
#include "platform/net/web_request.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

using namespace std::chrono_literals;

HttpRequestOptions Get(std::string url, size_t maxBytes = kMaxResponseBytes) {
  HttpRequestOptions o;
  o.url = std::move(url);
  o.maxBytes = maxBytes;
  return o;
}

// Polls every 2 ms and returns false when the limit passes; it reports no failure itself, so
// callers wrap it in ASSERT_TRUE before they read the answer.
bool Await(const WebRequest& request, std::chrono::milliseconds limit = 5000ms) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!request.IsDone() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
  return request.IsDone();
}

class WebRequestTest : public ::testing::Test {
 protected:
  // The settings are shared by all requests in the process. Resetting them here undoes a test's
  // changes even when a fatal assertion ended it early.
  void TearDown() override { WebRequest::settings() = HttpSettings{}; }
  LoopbackServer server;
};

TEST_F(WebRequestTest, SendsTheMethodAndBodyAndBuffersTheAnswer) {
  server.Route("/feed", Answer(200, R"({"flag":"1"})"));
  HttpRequestOptions options = Get(server.Url("/feed"));
  // Given in mixed case on purpose of the check below: the server must see "GET".
  options.method = "Get";
  options.body = R"({"uName":""})";
  auto request = WebRequest::Send(options);
  ASSERT_TRUE(Await(*request));
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), R"({"flag":"1"})");
  EXPECT_FALSE(request->networkError());
  EXPECT_FALSE(request->httpError());
  EXPECT_EQ(request->error(), "");
  // Fatal, because the lines below index the first request.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].body, R"({"uName":""})");
}

TEST_F(WebRequestTest, AnErrorCodeIsAnHttpErrorWithItsText) {
  // No route was set for this path. A complete answer with an error code counts as an HTTP error,
  // not as a network error.
  auto request = WebRequest::Send(Get(server.Url("/missing")));
  ASSERT_TRUE(Await(*request));
  EXPECT_EQ(request->responseCode(), 404);
  EXPECT_TRUE(request->httpError());
  EXPECT_FALSE(request->networkError());
  EXPECT_NE(request->error().find("HTTP 404"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, ABodyOverTheCapIsRefusedWhetherItsLengthIsToldOrNot) {
  const std::string big(2000, 'x');
  // With a length the excess can be known from the header; without one it shows only as the body
  // comes in. Both must end in the same error.
  for (bool withLength : {true, false}) {
    Reply reply = Answer(200, big);
    reply.withLength = withLength;
    server.Route("/big", reply);
    // One byte less than the body of 2000.
    auto request = WebRequest::Send(Get(server.Url("/big"), 1999));
    ASSERT_TRUE(Await(*request));
    EXPECT_TRUE(request->networkError()) << "with length " << withLength;
    // Nothing of the part received so far is handed out.
    EXPECT_EQ(request->text(), "");
    EXPECT_NE(request->error().find("larger than 1999 bytes"), std::string::npos) << request->error();
  }
  server.Route("/fits", Answer(200, big));
  // The cap is inclusive: 2000 bytes fit a limit of 2000.
  auto fits = WebRequest::Send(Get(server.Url("/fits"), 2000));
  ASSERT_TRUE(Await(*fits));
  EXPECT_EQ(fits->text(), big);
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToTheLimitAndEachHopIsChecked) {
  // With a limit of 2, /two gets through by way of /one to /end, while /three would need a third
  // redirect.
  WebRequest::settings().maxRedirects = 2;
  server.Route("/end", Answer(200, "arrived"));
  server.Route("/one", Redirect(server.Url("/end")));
  server.Route("/two", Redirect(server.Url("/one")));
  server.Route("/three", Redirect(server.Url("/two")));
  server.Route("/away", Redirect("http://example.com/feed"));
  server.Route("/file", Redirect("file:///etc/passwd"));

  auto two = WebRequest::Send(Get(server.Url("/two")));
  ASSERT_TRUE(Await(*two));
  EXPECT_EQ(two->text(), "arrived");

  auto three = WebRequest::Send(Get(server.Url("/three")));
  ASSERT_TRUE(Await(*three));
  EXPECT_TRUE(three->networkError());
  EXPECT_NE(three->error().find("more than 2 redirects"), std::string::npos) << three->error();

  // The first address is allowed in both cases; it is the target of the redirect that the address
  // policy turns down.
  for (const char* path : {"/away", "/file"}) {
    auto refused = WebRequest::Send(Get(server.Url(path)));
    ASSERT_TRUE(Await(*refused));
    EXPECT_TRUE(refused->networkError()) << path;
    EXPECT_NE(refused->error().find("is refused"), std::string::npos) << refused->error();
  }
  // Only the request for /two arrived; the one for /three was stopped before its last hop.
  EXPECT_EQ(server.Count("/end"), 1);
}

TEST_F(WebRequestTest, AServerThatNeverAnswersEndsAtTheTimeout) {
  WebRequest::settings().totalTimeoutSeconds = 0.5;
  server.Route("/hang", NeverAnswer());
  auto started = std::chrono::steady_clock::now();
  auto request = WebRequest::Send(Get(server.Url("/hang")));
  // Await may wait longer than the 3 s checked below, so a late timeout shows as a failed time
  // check and not as a request that never ended.
  ASSERT_TRUE(Await(*request, 5000ms));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  EXPECT_TRUE(request->networkError());
  // No status line ever came, so the code stays 0.
  EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(WebRequestTest, ARequestIsInFlightWhileHeldAndLettingGoCancelsIt) {
  server.Route("/hang", NeverAnswer());
  // The counter is static, so the test compares with its value beforehand instead of assuming
  // zero.
  int before = WebRequest::InFlight();
  {
    auto request = WebRequest::Send(Get(server.Url("/hang")));
    EXPECT_EQ(WebRequest::InFlight(), before + 1);
    // Gives the request time to get under way, so that the cancel hits a running one.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(request->IsDone());
  }
  // The handle went out of scope above; the count must have dropped by then, with no waiting.
  EXPECT_EQ(WebRequest::InFlight(), before);
}

TEST(UrlPolicy, OnlyHttpsAndLoopbackHttpAreFetched) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // Among the less obvious cases, the scheme is matched without regard to case, a host name that
  // merely starts with "127." is not loopback, and an address with a space or without a host is
  // refused.
  for (const Case& c : {Case{"https://example.com/feed.json", true}, Case{"http://127.0.0.1:8080/x", true},
                        Case{"http://localhost/x", true}, Case{"http://[::1]:80/x", true},
                        Case{"HTTPS://Example.com/", true}, Case{"http://example.com/feed.json", false},
                        Case{"http://127.evil.example/x", false}, Case{"file:///etc/passwd", false},
                        Case{"ftp://127.0.0.1/x", false}, Case{"javascript:alert(1)", false},
                        Case{"market://details?id=x", false}, Case{"", false},
                        Case{"https://example.com/a b", false}, Case{"https://", false}})
    EXPECT_EQ(RequestRefusal(c.url, false).empty(), c.allowed) << c.url << ": " << RequestRefusal(c.url, false);
  // With true as the second argument even https is refused unless the host is loopback.
  EXPECT_FALSE(RequestRefusal("https://example.com/", true).empty());
  EXPECT_TRUE(RequestRefusal("http://127.0.0.1:1/", true).empty());
}

TEST(UrlPolicy, ARefusedRequestEndsAtOnceWithoutTouchingTheNetwork) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "http://example.com/"}) {
    auto request = WebRequest::Send(Get(url));
    // There is no Await here: the refusal must already be complete when Send returns.
    EXPECT_TRUE(request->IsDone()) << url;
    EXPECT_TRUE(request->networkError()) << url;
    EXPECT_NE(request->error().find("refused"), std::string::npos) << request->error();
  }
}

TEST(UrlPolicy, AHeadlessRunReachesThisMachineOnly) {
  // Held in a variable so that the engine lives through the request; its presence is what the
  // restriction depends on.
  auto engine = MakeEngine();
  auto request = WebRequest::Send(Get("https://example.com/feed.json"));
  EXPECT_TRUE(request->IsDone());
  EXPECT_NE(request->error().find("this machine only"), std::string::npos) << request->error();
}

TEST(Tls, AnUntrustedCertificateIsRefusedAndATrustedOneAccepted) {
  TlsServer server;
  server.Serve("feed.json", R"({"flag":"0","data":[]})");

  auto untrusted = WebRequest::Send(Get(server.Url("feed.json")));
  ASSERT_TRUE(Await(*untrusted));
  EXPECT_TRUE(untrusted->networkError());
  EXPECT_EQ(untrusted->text(), "");
  // The text must name the certificate, which tells a failure of trust from a server that could
  // not be reached.
  EXPECT_NE(untrusted->error().find("certificate"), std::string::npos) << untrusted->error();

  // The certificate is self-signed, so it serves as its own CA file.
  WebRequest::settings().caFile = server.certificate().string();
  auto trusted = WebRequest::Send(Get(server.Url("feed.json")));
  ASSERT_TRUE(Await(*trusted));
  // This test has no fixture to restore the settings, so it does so itself, before the checks.
  WebRequest::settings() = HttpSettings{};
  EXPECT_FALSE(trusted->networkError()) << trusted->error();
  EXPECT_EQ(trusted->responseCode(), 200);
  EXPECT_EQ(trusted->text(), R"({"flag":"0","data":[]})");
}

}  // namespace
}  // namespace pw::test
