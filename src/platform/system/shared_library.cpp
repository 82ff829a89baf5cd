/*
 * Opens a library with dlopen and looks up functions in it, keeping the text of the first failure.
 */
#include "platform/system/shared_library.h"

#include <dlfcn.h>

namespace pw {

SharedLibrary::SharedLibrary(const char* file) : file_(file), handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_) return;
  const char* why = dlerror();
  error_ = file_ + " cannot be loaded: " + (why ? why : "unknown error");
}

void* SharedLibrary::Find(const char* name) {
  void* function = handle_ ? dlsym(handle_, name) : nullptr;
  // A failed load leaves its own message in place here.
  if (!function && error_.empty()) error_ = file_ + " has no " + name;
  return function;
}

}  // namespace pw
