#include "platform/net/curl_library.h"

#include "platform/system/shared_library.h"

namespace pw {
namespace {

struct Loaded {
  CurlLibrary functions{};
  std::string error;
};

Loaded Load() {
  Loaded l;
  SharedLibrary library("libcurl.so.4");
  CurlLibrary& f = l.functions;
  decltype(&curl_global_init) globalInit = nullptr;
  library.Bind("curl_global_init", globalInit);
  library.Bind("curl_easy_init", f.easy_init);
  library.Bind("curl_easy_setopt", f.easy_setopt);
  library.Bind("curl_easy_perform", f.easy_perform);
  library.Bind("curl_easy_getinfo", f.easy_getinfo);
  library.Bind("curl_easy_strerror", f.easy_strerror);
  library.Bind("curl_easy_cleanup", f.easy_cleanup);
  library.Bind("curl_slist_append", f.slist_append);
  library.Bind("curl_slist_free_all", f.slist_free_all);
  library.Bind("curl_url", f.url);
  library.Bind("curl_url_set", f.url_set);
  library.Bind("curl_url_get", f.url_get);
  library.Bind("curl_url_cleanup", f.url_cleanup);
  library.Bind("curl_free", f.free);
  l.error = library.error();
  // Once, before any other call, as libcurl requires.
  if (l.error.empty())
    if (CURLcode rc = globalInit(CURL_GLOBAL_DEFAULT); rc != CURLE_OK)
      l.error = std::string("libcurl cannot start: ") + f.easy_strerror(rc);
  return l;
}

const Loaded& Library() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

const CurlLibrary* Curl() { return Library().error.empty() ? &Library().functions : nullptr; }

const std::string& CurlLoadError() { return Library().error; }

}  // namespace pw
