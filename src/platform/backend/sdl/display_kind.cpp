#include "platform/backend/sdl/display_kind.h"

#include <cstring>

#include <SDL2/SDL.h>

namespace pw {

bool DisplayWithoutDirectRendering() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  // libX11 is the one SDL has loaded already; its functions are looked up by name so that
  // the game needs no X11 headers or link of its own.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return false;
  using OpenDisplay = void* (*)(const char*);
  using CloseDisplay = int (*)(void*);
  using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
  auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(x11, "XOpenDisplay"));
  auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(x11, "XCloseDisplay"));
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool without = false;
  if (open && close && query) {
    if (void* display = open(nullptr)) {
      int opcode = 0, event = 0, error = 0;
      without = !query(display, "DRI3", &opcode, &event, &error) && !query(display, "DRI2", &opcode, &event, &error);
      close(display);
    }
  }
  SDL_UnloadObject(x11);
  return without;
}

}  // namespace pw
