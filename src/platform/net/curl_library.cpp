/*
 * Loads libcurl at run time into a table of function pointers. The first call of Curl() or
 * CurlLoadError() runs Load, and one function-local static keeps the outcome, so a failed load is
 * remembered and not tried again.
 */
#include "platform/net/curl_library.h"

#include "platform/system/shared_library.h"

namespace pw {
namespace {

// Holds global_init beside the public table because only Load calls it.
struct CurlStart {
  CurlLibrary library;
  decltype(&curl_global_init) global_init;
};

LoadedFunctions<CurlLibrary> Load() {
  auto start = LoadFunctions<CurlStart>("libcurl.so.4", [](SharedLibrary& l, CurlStart& s) {
    CurlLibrary& f = s.library;
    l.Bind("curl_global_init", s.global_init);
    l.Bind("curl_easy_init", f.easy_init);
    l.Bind("curl_easy_setopt", f.easy_setopt);
    l.Bind("curl_easy_perform", f.easy_perform);
    l.Bind("curl_easy_getinfo", f.easy_getinfo);
    l.Bind("curl_easy_strerror", f.easy_strerror);
    l.Bind("curl_easy_cleanup", f.easy_cleanup);
    l.Bind("curl_slist_append", f.slist_append);
    l.Bind("curl_slist_free_all", f.slist_free_all);
    l.Bind("curl_url", f.url);
    l.Bind("curl_url_set", f.url_set);
    l.Bind("curl_url_get", f.url_get);
    l.Bind("curl_url_cleanup", f.url_cleanup);
    l.Bind("curl_free", f.free);
  });
  // A load error is carried over, and global_init is then skipped, as its pointer may not have
  // been bound.
  LoadedFunctions<CurlLibrary> loaded{start.functions.library, start.error};
  // Once, before any other call, as libcurl requires.
  if (loaded.error.empty())
    if (CURLcode rc = start.functions.global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK)
      loaded.error = std::string("libcurl cannot start: ") + loaded.functions.easy_strerror(rc);
  return loaded;
}

const LoadedFunctions<CurlLibrary>& Library() {
  // C++ lets one thread initialise this while others wait, so global_init runs once even when
  // first calls coincide.
  static const LoadedFunctions<CurlLibrary> loaded = Load();
  return loaded;
}

}  // namespace

const CurlLibrary* Curl() { return Library().get(); }

const std::string& CurlLoadError() { return Library().error; }

}  // namespace pw
