#include "platform/backend/sdl/video_start.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>

#include <SDL2/SDL.h>

namespace pw {
namespace {

// An environment variable set for the life of the object, then put back as it was.
class TemporaryEnv {
 public:
  TemporaryEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~TemporaryEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  TemporaryEnv(const TemporaryEnv&) = delete;
  TemporaryEnv& operator=(const TemporaryEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Where D-Bus looks for the session bus when no address is given: with neither, it would
// fork a launcher.
bool SessionBusAnnounced() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  return runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0;
}

}  // namespace

int StartVideo() {
  // An empty compose table: text typed with dead keys would need it, and there is none.
  TemporaryEnv compose("XCOMPOSEFILE", "/dev/null");
  // An address of no known kind: the session bus connection fails at once, unlaunched.
  std::optional<TemporaryEnv> bus;
  if (!SessionBusAnnounced()) bus.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace pw
