#pragma once
// Which addresses the game may reach and open: https anywhere, plain http only on this
// machine's loopback (for tests), nothing else (no file:, javascript:, other apps' schemes).
#include <optional>
#include <string>
#include <string_view>

namespace pw {

struct WebUrl {
  std::string scheme;  // lower case
  std::string host;    // as written ("[::1]" for an IPv6 address)
};

// The parts of an absolute URL, or nothing when it is not one (spaces and control characters
// included).
std::optional<WebUrl> ParseWebUrl(std::string_view url);

// localhost, 127.x.x.x or ::1.
bool IsLoopbackHost(std::string_view host);

// An absolute https URL with a host.
bool IsHttpsUrl(std::string_view url);

// Why a request to `url` is refused, or "" when it may be sent. With loopbackOnly, only
// loopback hosts may be reached at all.
std::string RequestRefusal(std::string_view url, bool loopbackOnly);

}  // namespace pw
