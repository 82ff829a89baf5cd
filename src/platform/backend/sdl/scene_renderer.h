#pragma once
// Draws a frame of the engine: the main camera's background, world sprites and world-space
// canvases (by sorting order, then farther z first) through the main camera, then the
// screen-overlay canvases by sorting order. Within a canvas, elements draw in hierarchy
// order, children after their parent. Only active objects and enabled components draw.
#include <set>
#include <string>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/quad_painter.h"
#include "platform/backend/sdl/sprite_pictures.h"
#include "platform/backend/sdl/text_render.h"
#include "platform/backend/sdl/texture_cache.h"

namespace pw {

class Camera;
class Engine;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
struct CachedTexture;
struct ScreenMap;

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);

  // Draws onto the renderer's target of width x height pixels. The frame is laid out for
  // the engine's screen and scaled when the target differs.
  void Draw(Engine& engine, int width, int height);

  const TextureCache& textures() const { return textures_; }

 private:
  void DrawCanvas(const GameObject& object, const ScreenMap& map);
  void DrawImage(const Image& image, const ScreenMap& map);
  void DrawText(const Text& text, const ScreenMap& map);
  void DrawSprite(const SpriteRenderer& sprite, const ScreenMap& map);
  // The texture of a sprite's picture at a pixel size, made on first use.
  const CachedTexture& SpriteTexture(const Sprite& sprite, int width, int height, float lengthScale);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  SpritePictures pictures_;
  TextRenderer text_;
  QuadPainter painter_;
  std::set<std::string> reportedSprites_;  // sprites whose failure was logged
};

}  // namespace pw
