/*
 * Judges addresses with libcurl's URL parser, the library that also makes the transfers.
 * RequestRefusal goes through the checks in order (library, address, scheme, loopback) and returns
 * the first objection as text. ParseWebUrl supplies the scheme and host they work on.
 */
#include "platform/net/url_policy.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/net/curl_library.h"

namespace pw {

namespace {
// Curl() needs no null check here: a handle exists only if the library was loaded.
struct UrlFree {
  void operator()(CURLU* u) const { Curl()->url_cleanup(u); }
};
struct CurlStringFree {
  void operator()(char* s) const { Curl()->free(s); }
};

std::string Part(CURLU* u, CURLUPart part) {
  char* raw = nullptr;
  if (Curl()->url_get(u, part, &raw, 0) != CURLUE_OK) return "";
  // Frees libcurl's string after the return value has been copied from it.
  std::unique_ptr<char, CurlStringFree> held(raw);
  return raw;
}
}  // namespace

std::optional<WebUrl> ParseWebUrl(std::string_view url) {
  std::string text(url);
  // Taking unsigned char keeps bytes above 0x7F from counting as negative and so as control
  // characters. A NUL is caught here too; c_str() below would end the address at it.
  if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; })) return std::nullopt;
  const CurlLibrary* curl = Curl();
  if (!curl) return std::nullopt;
  std::unique_ptr<CURLU, UrlFree> u(curl->url());
  // The flag lets schemes unknown to libcurl parse, so RequestRefusal can object to the scheme
  // itself. An address without a scheme still fails.
  if (!u || curl->url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  WebUrl out{Part(u.get(), CURLUPART_SCHEME), Part(u.get(), CURLUPART_HOST)};
  std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool IsLoopbackHost(std::string_view host) {
  std::string h(host);
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (h == "localhost" || h == "[::1]") return true;
  in_addr v4{};
  return inet_pton(AF_INET, h.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

bool IsHttpsUrl(std::string_view url) {
  auto u = ParseWebUrl(url);
  return u && u->scheme == "https" && !u->host.empty();
}

std::string RequestRefusal(std::string_view url, bool loopbackOnly) {
  std::string quoted = "\"";
  quoted.append(url).append("\"");
  // Checked first because ParseWebUrl also returns nothing without the library, and the address
  // would get the blame.
  if (!Curl()) return quoted + " cannot be fetched: " + CurlLoadError();
  auto u = ParseWebUrl(url);
  if (!u || u->host.empty()) return quoted + " is refused: it is not a web address";
  bool loopback = IsLoopbackHost(u->host);
  if (u->scheme != "https" && !(u->scheme == "http" && loopback))
    return quoted + " is refused: only https (and http to this machine) may be fetched";
  if (loopbackOnly && !loopback) return quoted + " is refused: this run reaches this machine only";
  return "";
}

}  // namespace pw
