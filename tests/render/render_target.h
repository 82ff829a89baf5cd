#pragma once
// A software renderer drawing an engine's frames as the window does (only when changed) or in
// full: into a surface in memory, or into a window's surface (of the window's pixel format, as
// in the game); its pixels read back whole.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/core/engine.h"

namespace pw::render_test {

class Target {
 public:
  Target(int width, int height, size_t textureBudget = TextureCache::kDefaultBudget)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
        scene_(std::make_unique<SceneRenderer>(renderer_.get(), textureBudget)) {}
  explicit Target(SDL_Window* window, size_t textureBudget = TextureCache::kDefaultBudget)
      : renderer_(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)),
        scene_(std::make_unique<SceneRenderer>(renderer_.get(), textureBudget)),
        window_(window) {}
  ~Target() { scene_.reset(); }  // its textures belong to the renderer

  bool Draw(Engine& engine, SceneRenderer::Redraw redraw = SceneRenderer::Redraw::Always) {
    const SDL_Surface* s = surface();
    bool drawn = scene_->Draw(engine, s->w, s->h, redraw);
    SDL_RenderFlush(renderer_.get());
    return drawn;
  }
  SceneRenderer& scene() { return *scene_; }
  const std::vector<SDL_Rect>& damage() const { return scene_->damage(); }
  // Of a surface in memory.
  std::vector<Uint32> Pixels() const {
    auto* p = static_cast<const Uint32*>(surface_->pixels);
    return {p, p + static_cast<size_t>(surface_->w) * surface_->h};
  }
  // Red, green and blue of every pixel (a window's format may have no alpha).
  std::vector<Uint32> Colours() const {
    const SDL_Surface* s = surface();
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        Uint8 r, g, b;
        SDL_GetRGB(row[x], s->format, &r, &g, &b);
        out.push_back(static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b);
      }
    }
    return out;
  }

 private:
  const SDL_Surface* surface() const { return window_ ? SDL_GetWindowSurface(window_) : surface_.get(); }

  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<SceneRenderer> scene_;
  SDL_Window* window_ = nullptr;
};

// A hidden window of the dummy video driver, whose surface has a format of its own.
class DummyWindow {
 public:
  DummyWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
      window_.reset(SDL_CreateWindow("frames", 0, 0, width, height, SDL_WINDOW_HIDDEN));
  }
  ~DummyWindow() {
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }
  SDL_Window* get() const { return window_.get(); }

 private:
  WindowPtr window_;
};

}  // namespace pw::render_test
