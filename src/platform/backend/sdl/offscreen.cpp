/*
 * Renders an engine frame into a surface in memory and can write that surface out as a PNG.
 * OffscreenRenderer owns a chain of surface, software renderer and SceneRenderer, each built on
 * the one before and torn down in reverse. Draw fills the surface and SavePng reads it, so Draw
 * has to come first. RenderToPng runs that sequence once and turns standard exceptions into a
 * logged false.
 */
#include "platform/backend/sdl/offscreen.h"

#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/image_library.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/core/log.h"

namespace pw {

OffscreenRenderer::OffscreenRenderer(int width, int height, size_t textureBudget) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // A constructor that throws never runs its own destructor, so the surface is freed by hand here.
  if (!renderer_) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, textureBudget);
}

OffscreenRenderer::~OffscreenRenderer() {
  scene_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Draw(Engine& engine) {
  scene_->Draw(engine, surface_->w, surface_->h);
  // SDL may hold render commands in a queue; the flush carries them out before SavePng or a user
  // of surface() reads the pixels.
  SDL_RenderFlush(renderer_);
}

size_t OffscreenRenderer::textureBytes() const { return scene_->textureBytes(); }

bool OffscreenRenderer::SavePng(const std::filesystem::path& png) const {
  // The file is closed here, not by the PNG writer, because only the close reports the
  // buffered bytes that did not reach the disk (a full device).
  const ImageLibrary* images = Images();
  if (!images) {
    Debug::LogError("screenshot " + png.string() + " cannot be written: " + ImagesLoadError());
    return false;
  }
  SDL_RWops* file = SDL_RWFromFile(png.string().c_str(), "wb");
  // The 0 leaves the file open after writing, so the close below runs exactly once, even after a
  // failed write.
  bool saved = file && images->SavePNG_RW(surface_, file, 0) == 0;
  if (file && SDL_RWclose(file) != 0) saved = false;
  if (saved) return true;
  Debug::LogError("screenshot " + png.string() + " cannot be written: " + SDL_GetError());
  return false;
}

bool RenderToPng(Engine& engine, int width, int height, const std::filesystem::path& png) {
  try {
    OffscreenRenderer offscreen(width, height);
    offscreen.Draw(engine);
    return offscreen.SavePng(png);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("screenshot: ") + e.what());
    return false;
  }
}

}  // namespace pw
