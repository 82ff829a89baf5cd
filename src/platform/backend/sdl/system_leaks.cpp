#include "platform/backend/sdl/system_leaks.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Read by LeakSanitizer at start-up; without the sanitizer nothing calls it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:_dri.so\n"
         "leak:libgallium\n"
         "leak:libGLX_mesa.so\n"
         "leak:libLLVM\n";
}

namespace pw {
namespace {

constexpr const char* kDriverNames[] = {"_dri.so", "libgallium", "libGLX_mesa.so", "libLLVM"};

int PinIfDriver(dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (!name || !*name) return 0;
  for (const char* driver : kDriverNames) {
    // RTLD_NOLOAD only finds the loaded library; RTLD_NODELETE keeps it past dlclose.
    if (std::strstr(name, driver)) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}

}  // namespace

void PinGraphicsDriver() { dl_iterate_phdr(PinIfDriver, nullptr); }

}  // namespace pw
