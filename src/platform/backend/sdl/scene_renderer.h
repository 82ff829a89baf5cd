#pragma once
// Draws a frame of the engine: the main camera's background, world sprites and world-space
// canvases (by sorting order, then farther z first) through the main camera, then the
// screen-overlay canvases by sorting order. Within a canvas, elements draw in hierarchy
// order, children after their parent. Only active objects and enabled components draw.
//
// Pictures are rendered at the size they are drawn at: exactly once the size has held for a
// few frames, in steps while it changes (see render_size.h). A shape sprite is rendered into
// its rectangle (lengths in the rectangle's units, so sliced images need nothing of their
// own; tiled ones draw as simple ones), an emoji stretched with it. The
// software renderer blits plain copies fast but tints, scales and turns slowly: there,
// colours are baked into the textures and turned pictures are turned in advance.
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/quad_painter.h"
#include "platform/backend/sdl/sprite_pictures.h"
#include "platform/backend/sdl/text_render.h"
#include "platform/backend/sdl/texture_cache.h"

namespace pw {

class Engine;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
struct CachedTexture;
struct ScreenMap;

class SceneRenderer {
 public:
  // textureBudget: bytes the cached pictures may hold together (see TextureCache).
  explicit SceneRenderer(SDL_Renderer* renderer, size_t textureBudget = TextureCache::kDefaultBudget);

  enum class Redraw { Always, IfChanged };
  // Draws onto the renderer's target of width x height pixels. The frame is laid out for
  // the engine's screen and scaled when the target differs. With IfChanged, a frame that
  // would look like the one drawn before is not drawn. True when drawn.
  bool Draw(Engine& engine, int width, int height, Redraw redraw = Redraw::Always);
  // The parts of the target the last drawn frame changed; empty: all of it.
  const std::vector<SDL_Rect>& damage() const { return painter_.damage(); }
  // The target lost the frame drawn before: the next one is drawn.
  void Invalidate() { painter_.Invalidate(); }
  // Forgets every texture, for a renderer that has lost them; they are made again as drawn.
  void DropTextures();
  size_t textureBytes() const { return textures_.bytes(); }

 private:
  // A picture at the size it is drawn: its cache key, its size in pixels and how to make it.
  struct Picture {
    std::string key;
    std::string source;  // what to name in an error: the sprite key or the text
    const void* drawable;
    int width, height;
    std::function<RgbaImage()> make;
  };
  struct SizeHistory {
    int a = 0, b = 0;
    long c = 0;
    int changedAt = 0, seenAt = 0;
  };
  using Histories = std::unordered_map<const void*, SizeHistory>;
  // The size of a text's rendered block of lines, by its picture's key.
  struct TextBlock {
    int width = 0, height = 0;
    int seenAt = 0;
  };

  void DrawCanvas(const GameObject& object, const ScreenMap& map);
  void DrawImage(const Image& image, const ScreenMap& map);
  void DrawText(const Text& text, const ScreenMap& map);
  void DrawSprite(const SpriteRenderer& sprite, const ScreenMap& map);
  // A colour without a picture, whole or cut to a fill polygon.
  void DrawSolid(const ScreenQuad& quad, Color color, const std::vector<Vec2>* fill);
  // Whether any of the quad falls on the target: pictures wholly off it are neither drawn
  // nor made.
  bool OnTarget(const ScreenQuad& quad) const;
  // An upright picture that reaches well past the target (a hill, a panel parked at the edge)
  // is made only as far as it falls on the target, once that part has held for a few frames:
  // the picture of that part and the quad it is drawn to, at the whole's pixels per texel.
  // False: the picture is drawn whole.
  bool CutToTarget(const Picture& picture, const ScreenQuad& quad, Picture& part, ScreenQuad& partQuad);
  void DrawPicture(const Picture& picture, const ScreenQuad& quad, Color color, bool flipX = false, bool flipY = false,
                   const std::vector<Vec2>* fill = nullptr);
  // A sprite's picture rendered into the drawn size of `quad`; lengthScale: screen pixels
  // per unit of the sprite's lengths.
  Picture SpritePicture(const void* drawable, const Sprite& sprite, const ScreenQuad& quad, float lengthScale);
  const CachedTexture& Texture(const std::string& key, const std::string& source, const std::function<RgbaImage()>& make);
  // Whether a drawable's size (a, b, and c: the scale of its lengths), or turn, has held for
  // kSettleFrames frames. Drawables are known by address only: one that takes the place of a
  // destroyed one may inherit its history.
  bool Settled(Histories& histories, const void* drawable, int a, int b, long c = 0);

  // Half a second: the slow ends of a swing or a pulse do not count as holding, or each
  // round of an idle animation would make pictures of its own there.
  static constexpr int kSettleFrames = 30;
  static constexpr int kTurningStep = 5;  // degrees
  static constexpr float kMaxTextPixels = 512;
  static constexpr float kLineHeight = 1.5f;  // ems, with room to spare

  bool software_;
  TextureCache textures_;
  SpritePictures pictures_;
  TextRenderer text_;
  QuadPainter painter_;
  std::set<std::string> reported_;  // sources whose failure was logged
  Histories sizes_;
  Histories turns_;
  Histories cuts_;
  std::unordered_map<std::string, TextBlock> textBlocks_;
  int targetWidth_ = 0, targetHeight_ = 0;
  int frame_ = 0;
};

}  // namespace pw
