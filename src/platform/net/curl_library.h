#pragma once
// libcurl, loaded by the first web request or address check instead of at launch: with the
// TLS, compression and directory libraries it brings, linking it would cost every launch
// about ten milliseconds before the first frame, for a feed that comes later, if at all.
#include <curl/curl.h>

#include <string>

namespace pw {

// The functions of libcurl the game calls.
struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_free) free;
};

// The library, loaded and initialised on the first call (from any thread), or null when it
// cannot be; then CurlLoadError() says why.
const CurlLibrary* Curl();
const std::string& CurlLoadError();

}  // namespace pw
