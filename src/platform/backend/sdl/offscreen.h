#pragma once
// Drawing a frame without a window: the software renderer into a surface in memory. Serves
// screenshots of headless runs and the render benchmark; needs no display and no SDL_Init.
#include <filesystem>
#include <memory>

#include "platform/backend/sdl/texture_cache.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace pw {

class Engine;
class SceneRenderer;

class OffscreenRenderer {
 public:
  // throws std::runtime_error; textureBudget as in SceneRenderer.
  OffscreenRenderer(int width, int height, size_t textureBudget = TextureCache::kDefaultBudget);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Draws the engine's current frame into the surface.
  void Draw(Engine& engine);
  bool SavePng(const std::filesystem::path& png) const;
  SDL_Surface* surface() const { return surface_; }
  // What the cached pictures hold.
  size_t textureBytes() const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
};

// Renders the current frame of the engine into a PNG of width x height pixels; false (and a
// logged error) when it cannot.
bool RenderToPng(Engine& engine, int width, int height, const std::filesystem::path& png);

}  // namespace pw
