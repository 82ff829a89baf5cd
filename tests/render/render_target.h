#pragma once
// A software renderer on a surface in memory, drawing an engine's frames as the window does
// (only when changed) or in full, its pixels read back whole.
#include <SDL2/SDL.h>

#include <cstddef>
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
  ~Target() { scene_.reset(); }  // its textures belong to the renderer

  bool Draw(Engine& engine, SceneRenderer::Redraw redraw = SceneRenderer::Redraw::Always) {
    bool drawn = scene_->Draw(engine, surface_->w, surface_->h, redraw);
    SDL_RenderFlush(renderer_.get());
    return drawn;
  }
  SceneRenderer& scene() { return *scene_; }
  const std::vector<SDL_Rect>& damage() const { return scene_->damage(); }
  std::vector<Uint32> Pixels() const {
    auto* p = static_cast<const Uint32*>(surface_->pixels);
    return {p, p + static_cast<size_t>(surface_->w) * surface_->h};
  }

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace pw::render_test
