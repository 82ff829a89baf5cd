#include "platform/net/curl_library.h"

#include <dlfcn.h>

namespace pw {
namespace {

constexpr const char* kLibraryFile = "libcurl.so.4";

struct Loaded {
  CurlLibrary functions{};
  bool ok = false;
  std::string error;
};

template <typename F>
bool Bind(void* library, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(library, name));
  if (!out && error.empty()) error = std::string(kLibraryFile) + " has no " + name;
  return out != nullptr;
}

Loaded Load() {
  Loaded l;
  // Never closed: requests may run until the process ends.
  void* library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    l.error = std::string(kLibraryFile) + " cannot be loaded: " + (why ? why : "unknown error");
    return l;
  }
  CurlLibrary& f = l.functions;
  bool bound = Bind(library, "curl_easy_init", f.easy_init, l.error) &
               Bind(library, "curl_easy_setopt", f.easy_setopt, l.error) &
               Bind(library, "curl_easy_perform", f.easy_perform, l.error) &
               Bind(library, "curl_easy_getinfo", f.easy_getinfo, l.error) &
               Bind(library, "curl_easy_strerror", f.easy_strerror, l.error) &
               Bind(library, "curl_easy_cleanup", f.easy_cleanup, l.error) &
               Bind(library, "curl_slist_append", f.slist_append, l.error) &
               Bind(library, "curl_slist_free_all", f.slist_free_all, l.error) &
               Bind(library, "curl_url", f.url, l.error) & Bind(library, "curl_url_set", f.url_set, l.error) &
               Bind(library, "curl_url_get", f.url_get, l.error) &
               Bind(library, "curl_url_cleanup", f.url_cleanup, l.error) & Bind(library, "curl_free", f.free, l.error);
  decltype(&curl_global_init) globalInit = nullptr;
  if (!bound || !Bind(library, "curl_global_init", globalInit, l.error)) return l;
  // Once, before any other call, as libcurl requires.
  if (CURLcode rc = globalInit(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
    l.error = std::string(kLibraryFile) + " cannot start: " + f.easy_strerror(rc);
    return l;
  }
  l.ok = true;
  return l;
}

const Loaded& Library() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

const CurlLibrary* Curl() { return Library().ok ? &Library().functions : nullptr; }

const std::string& CurlLoadError() { return Library().error; }

}  // namespace pw
