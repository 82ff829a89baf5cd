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
// software renderer blits plain copies fast but tints, scales, turns and mirrors slowly: there,
// colours are baked into the textures and turned or mirrored pictures are turned and
// mirrored in advance.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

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
class Canvas;
struct DebugLine;
struct Rect;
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
  // A part of a picture: its texels [x0, x1) x [y0, y1); all zero: the whole picture.
  struct Window {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool whole() const { return x1 == 0; }
    bool operator==(const Window&) const = default;
  };
  // A picture at the size it is drawn, or a part of it: what it is made from.
  struct Picture {
    const void* drawable;
    const Sprite* sprite;  // null for a text
    const Text* text;      // null for a sprite
    float lengthScale;     // of a sprite's lengths
    TextStyle style;       // of a text
    const RgbaImage* measured;  // a text's picture, when made this frame to learn its size
    int width, height;          // of the whole picture
    Window cut;
  };
  struct SizeHistory {
    int a = 0, b = 0;
    long c = 0;
    int changedAt = 0, seenAt = kNever;
  };
  // The size of a text's rendered block of lines, by its picture's key.
  struct TextBlock {
    int width = 0, height = 0;
    int seenAt = 0;
  };
  // What a picture's key is built from, with the sprite's key or the text.
  struct PictureId {
    bool text = false;
    int width = 0, height = 0;  // of a sprite's picture
    long lengths = 0;           // a shape's lengths scale, in thousandths (the key's)
    TextStyle style;            // of a text
    int column = 0;             // of a text's alignment
    bool operator==(const PictureId&) const = default;
  };
  // How a texture is made from its picture: cut, and with a colour, a mirroring and a turn
  // baked in (mirrored first, then turned).
  struct TextureVariant {
    Window cut;
    SDL_Color baked{255, 255, 255, 255};  // white: none
    bool flipH = false, flipV = false;
    int halfDegrees = 0;
    bool operator==(const TextureVariant& o) const;
  };
  // A drawable's last picture and texture, found again while what made them holds, without
  // building their keys.
  struct Memo {
    int seenAt = kNever;
    std::string of;  // the sprite's key or the text
    PictureId picture;
    std::string pictureKey;
    TextBlock* block = nullptr;  // a text's; held while the memo is in use
    bool hasTexture = false;
    TextureVariant variant;
    std::string textureKey;
    const CachedTexture* texture = nullptr;  // valid while the cache's generation holds
    std::uint64_t generation = 0;
  };
  // What the renderer keeps of a drawable between frames. Drawables are known by address
  // only: one that takes the place of a destroyed one may inherit its histories, and its memo
  // serves only what is the same.
  struct DrawnState {
    SizeHistory size, turn, cut;
    Memo memo;
    bool solidKnown = false;
    std::string solidOf;  // the key of the sprite `solid` is of
    std::optional<Color> solid;
    int seenAt = 0;
  };
  // A world sprite or a world-space canvas (the other pointer is null).
  struct WorldItem {
    int order;
    float z;
    const SpriteRenderer* sprite;
    const Canvas* canvas;
  };

  void CollectSprites(const GameObject& object);
  // parentSize: of the parent's rectangle (zero when it has none).
  void DrawCanvas(const GameObject& object, const ScreenMap& map, Vec2 parentSize);
  // rect: of the element's RectTransform, in its local space.
  void DrawImage(const Image& image, Rect r, const ScreenMap& map);
  void DrawText(const Text& text, const Rect& r, const ScreenMap& map);
  void DrawSprite(const SpriteRenderer& sprite, const ScreenMap& map);
  void DrawLine(const DebugLine& line, const ScreenMap& map);
  // A colour without a picture, whole or cut to a fill polygon.
  void DrawSolid(const ScreenQuad& quad, Color color, const std::vector<Vec2>* fill);
  // Whether any of the quad falls on the target: pictures wholly off it are neither drawn
  // nor made.
  bool OnTarget(const ScreenQuad& quad) const;
  // An upright picture that reaches well past the target (a hill, a panel parked at the edge)
  // is made only as far as it falls on the target, once that part has held for a few frames:
  // the window of that part and the quad it is drawn to, at the whole's pixels per texel.
  // False: the picture is drawn whole.
  bool CutToTarget(SizeHistory& history, const Picture& picture, const ScreenQuad& quad, const QuadFrame& frame,
                   Window& part, ScreenQuad& partQuad);
  void DrawPicture(DrawnState& state, Picture picture, const ScreenQuad& quad, const QuadFrame& frame, Color color,
                   bool flipX = false, bool flipY = false, const std::vector<Vec2>* fill = nullptr);
  // A sprite's picture rendered into the drawn size of its quad (the lengths of its lower and
  // left sides); lengthScale: screen pixels per unit of the sprite's lengths.
  Picture SpritePicture(DrawnState& state, const void* drawable, const Sprite& sprite, Vec2 drawn,
                        const QuadFrame& frame, float lengthScale);
  // Whether the memo's picture is the one of `id` and `of`; if not, it becomes that one,
  // its key built by `key` (only then).
  template <class KeyFn>
  void RememberPicture(Memo& memo, const PictureId& id, const std::string& of, KeyFn&& key);
  // The texture of the memo's picture made as `variant` says, found or made (by `make`).
  template <class MakeFn>
  const CachedTexture& Texture(Memo& memo, const Picture& picture, const TextureVariant& variant, MakeFn&& make);
  RgbaImage Make(const Picture& picture);
  static std::string KeyOf(const Memo& memo, const TextureVariant& variant);
  DrawnState& StateOf(const void* drawable);
  // The colour of a sprite that is one (SolidColor), worked out again only for another sprite.
  static std::optional<Color> SolidColorOf(DrawnState& state, const Sprite& sprite);
  // Whether a drawable's size (a, b, and c: the scale of its lengths), or turn, has held for
  // kSettleFrames frames; a history unseen for TextureCache::kKeepFrames starts afresh.
  bool Settled(SizeHistory& history, int a, int b, long c = 0);
  bool Recent(int seenAt) const { return frame_ - seenAt <= TextureCache::kKeepFrames; }

  static constexpr int kNever = -(1 << 30);
  // Half a second: the slow ends of a swing or a pulse do not count as holding, or each
  // round of an idle animation would make pictures of its own there.
  static constexpr int kSettleFrames = 30;
  static constexpr int kTurningStep = 5;  // degrees
  static constexpr float kMaxTextPixels = 512;
  // A picture that changes size is made at each whole-pixel size up to this many pixels, in
  // steps of scale past it.
  static constexpr long kExactSizePixels = 200 * 200;
  static constexpr float kLineHeight = 1.5f;  // ems, with room to spare

  bool software_;
  TextureCache textures_;
  SpritePictures pictures_;
  TextRenderer text_;
  QuadPainter painter_;
  std::set<std::string> reported_;  // sources whose failure was logged
  std::unordered_map<const void*, DrawnState> drawn_;
  // The drawables met this frame and the frame before, in the order met, with their states: a
  // walk that meets them in the order of the frame before (the usual frame) finds each state
  // without a lookup. States of drawables seen last frame are never forgotten.
  std::vector<std::pair<const void*, DrawnState*>> met_, metBefore_;
  size_t metAt_ = 0;
  std::unordered_map<std::string, TextBlock> textBlocks_;
  std::vector<WorldItem> worldItems_;  // kept, like the overlays, for their room
  std::vector<const Canvas*> overlays_;
  int targetWidth_ = 0, targetHeight_ = 0;
  int frame_ = 0;
};

}  // namespace pw
