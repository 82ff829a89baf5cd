#pragma once
// Draws pictures and solid colours onto the renderer's target: quads given by their four
// screen corners (target pixels, y down), whole or cut to a fill polygon. Upright quads are
// copies (the fast path of every renderer), turned or flipped pictures rotated copies. Solid
// turned quads, skewed ones and fill polygons are triangles, their colour in the vertices, as
// SDL_RenderGeometry ignores texture modulation. Fills on the software renderer are blended
// into the window's pixels row by row from their picture (SDL fills a textured triangle pixel
// by pixel with two divisions each).
//
// A frame is recorded and issued at its end, and only when it differs from the frame
// before (or the textures changed, or a full redraw is asked for): an unchanged frame costs
// no drawing and needs no present. In such frames the leading draws that have held for a
// second (the still layers under what moves) are drawn once into a texture of the target's
// size and copied, so a frame where little moves costs a copy and the moving draws. On a
// target that keeps its pixels between frames (a software window surface), only the parts
// where draws changed are drawn again (of a picture moved or resized, where it looks
// different: copy_changes.h), and only they need presenting; there upright copies
// of readable textures at their own size, untinted, are written into the window's surface
// directly (pixel_blend.h).
#include <array>
#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/copy_changes.h"
#include "platform/backend/sdl/pixel_blend.h"
#include "platform/backend/sdl/polygon_rows.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/core/math.h"

namespace pw {

struct ScreenQuad {
  SDL_FPoint ll, ul, ur, lr;  // the corners of the picture: lower left, upper left, ...
};

// A quad as a rectangle turned about its centre.
struct QuadFrame {
  SDL_FPoint centre;
  float width, height;
  float degrees;        // clockwise on the screen
  bool upright;         // not turned, not mirrored
  bool mirrored;        // upside down relative to its corners
  bool skewed;          // not a rectangle
};
QuadFrame FrameOf(const ScreenQuad& quad);
// The upright rectangle the quad's corners span.
SDL_FRect ExtentOf(const ScreenQuad& quad);

struct QuadPaint {
  SDL_Texture* texture = nullptr;  // null: a solid colour
  std::uint64_t textureSerial = 0;  // tells a texture from a later one at the same address
  bool clearEdges = true;          // the texture's border is transparent
  bool opaque = false;             // the texture has no transparent pixel
  SDL_Color color{255, 255, 255, 255};
  bool flipX = false, flipY = false;
};

bool operator==(const QuadPaint& a, const QuadPaint& b);

SDL_Color ToSdlColor(Color c);

class QuadPainter {
 public:
  // software: SDL's software renderer on a surface, where what was drawn stays after it is
  // presented and upright copies land on whole pixels.
  explicit QuadPainter(SDL_Renderer* renderer, bool software = false) : renderer_(renderer), software_(software) {}

  // Starts a frame on a target of width x height pixels, to be cleared to a colour before
  // the first draw, unless that draw covers the whole target with opaque pixels.
  void BeginFrame(SDL_Color clear, int width, int height);
  // Issues the frame, the clear included, unless `onlyIfChanged` and it is the frame issued
  // before; with `onlyIfChanged` the still layers are cached. True when issued.
  // lastTexturesKept: the textures the frame issued before drew are all still there.
  bool EndFrame(bool onlyIfChanged = false, bool lastTexturesKept = true);
  // The parts of the target the last issued frame drew; empty: all of it.
  const std::vector<SDL_Rect>& damage() const { return damage_; }
  // The target lost what was issued (a resized or uncovered window): the next frame is issued
  // whole. The cached layer, a texture of its own, still holds.
  void Invalidate() { issued_ = false; }
  // The renderer lost its textures (a reset device): the cached layer goes too.
  void TexturesLost() {
    issued_ = false;
    layer_ = {};
  }

  // The whole quad. Turned solid quads and turned textures with opaque borders are
  // triangles with a one-pixel feather at their edges (no renderer smooths triangle edges).
  void DrawQuad(const ScreenQuad& quad, const QuadPaint& paint);
  // The texture upright at its own size, centred on a point.
  void DrawCentred(SDL_FPoint centre, int width, int height, const QuadPaint& paint);
  // The part of the quad inside a polygon in normalised quad coordinates ((0, 0) lower
  // left, y up) that is star-shaped around its first point.
  void DrawPolygon(const ScreenQuad& quad, const QuadPaint& paint, const std::vector<Vec2>& polygon);
  // The part inside such a polygon of the quad of a picture that is drawn upright at its own
  // size centred on a point (a turned quad's picture turned in advance), untinted: the
  // polygon's pixels are those whose centres it holds, so a frame that fills it a little
  // further draws again only the pixels that changed.
  void DrawFill(const ScreenQuad& quad, const std::vector<Vec2>& polygon, SDL_FPoint centre, int width, int height,
                const QuadPaint& paint);

 private:
  struct Op {
    enum class Kind : std::uint8_t { Quad, Centred, Polygon, Fill } kind;
    ScreenQuad quad;  // a centred copy: its centre in quad.ll
    QuadPaint paint;
    int width = 0, height = 0;  // of a centred copy
    std::vector<Vec2> polygon;
    bool onWholePixels = false;  // a copy covering exactly its rectangle
    // A copy stretched by the software renderer, whose pixels change when a clip cuts it:
    // drawn again only whole.
    bool stretched = false;
    SDL_Rect picture{};  // of a fill: where its picture lies, at its own size
    bool operator==(const Op& o) const;
  };
  struct Frame {
    SDL_Color clear{0, 0, 0, 255};
    int width = 0, height = 0;
    std::vector<Op> ops;
    bool operator==(const Frame& o) const;
  };

  // The still draws cached in a texture: the first `ops` of every frame since it was made.
  struct Layer {
    TexturePtr texture;
    size_t ops = 0;
    int width = 0, height = 0;
    Uint32 format = 0;
    // A streaming texture read back from the target it was drawn into, on the software
    // window: its pixels are copied directly.
    bool readable = false;
  };
  static constexpr size_t kMinLayerOps = 3;  // fewer are drawn as they are
  static constexpr size_t kLayerHoldFrames = 60;  // how long draws hold before they join the layer

  static bool Comparable(const Frame& a, const Frame& b);  // same target and clear
  static size_t CommonPrefix(const Frame& a, const Frame& b);
  static SDL_Rect Bounds(const Op& op);
  // The parts that changed where an unstretched copy at its own size took the place of one
  // (the same picture moved, or another one) drawn alike; false when that is not what
  // happened.
  bool RecopiedParts(const Op& now, const Op& before, std::vector<SDL_Rect>& parts);
  // The parts that changed where only a fill polygon changed (the same picture filled further
  // or less far); false when that is not what happened.
  bool RefilledParts(const Op& now, const Op& before, std::vector<SDL_Rect>& parts) const;
  // An ARGB8888 streaming texture, whose pixels can be read.
  static bool Readable(SDL_Texture* texture);
  // A polygon in normalised quad coordinates in target pixels.
  static std::vector<SDL_FPoint> PolygonOnTarget(const ScreenQuad& quad, const std::vector<Vec2>& polygon);
  // The cached layer for the first `stillOps` draws of the frame, (re)made once they have
  // held; returns how many draws it stands for (0: none).
  size_t PrepareLayer(size_t stillOps);
  bool MakeLayer(size_t ops);
  // The cached layer's pixels within a part of the target.
  void CopyLayer(const SDL_Rect& part);
  Uint32 LayerFormat() const;
  // The parts of the target where the draws after the first `stillOps` differ from the frame
  // before (none: the changes are off the target).
  std::vector<SDL_Rect> Damage(size_t stillOps, bool lastTexturesKept);
  // The frame, over the first `layered` draws cached in the layer: whole, or one part.
  void IssueWhole(size_t layered);
  // bounds: of each draw after the layered ones.
  void IssuePart(const SDL_Rect& part, size_t layered, const std::vector<SDL_Rect>& bounds);
  void Issue(const Op& op);
  // An upright copy's quad on the software renderer: on whole pixels, at the texture's size
  // where that is within a pixel.
  static ScreenQuad SoftwareCopyQuad(const ScreenQuad& quad, SDL_Texture* texture, bool& stretched);
  // Grows the parts to the whole of every stretched draw after the layered ones that they
  // cut (on the target).
  void CoverStretched(std::vector<SDL_Rect>& parts, size_t layered, const std::vector<SDL_Rect>& bounds) const;
  void PaintQuad(const ScreenQuad& quad, const QuadPaint& paint);
  void PaintCentred(SDL_FPoint centre, int width, int height, const QuadPaint& paint);
  void PaintPolygon(const ScreenQuad& quad, const QuadPaint& paint, const std::vector<Vec2>& polygon);
  void Copy(SDL_FRect dst, const QuadPaint& paint);
  // The window's surface when the frame is issued onto it by the software renderer in a
  // format of pixel_blend.h; else null.
  SDL_Surface* DirectTarget() const;
  PixelRows WindowRows() const;  // of direct_
  // The copy written into direct_ within clip_; false when it is not such a copy. A stretched
  // one is stretched as SDL's software renderer stretches it (into a surface of its own size,
  // smoothly), then blended or copied like any other.
  bool CopyDirect(const SDL_FRect& dst, const QuadPaint& paint, bool opaque);
  // A fill over its picture: on the software window blended into direct_ within clip_ row by
  // row, elsewhere triangles.
  void PaintFill(const Op& op);
  // Pixels of a texture stretched into the scratch surface.
  bool Stretch(void* pixels, int pitch, int width, int height, int toWidth, int toHeight, ConstPixelRows& out);
  static constexpr long long kMaxDirectStretch = 256 * 256;  // pixels
  void ClearUnlessCovered(const SDL_FRect* opaqueCover = nullptr);
  void DrawFeathered(const ScreenQuad& quad, const QuadPaint& paint);
  void DrawGeometry(const QuadPaint& paint);
  SDL_Vertex Vertex(const ScreenQuad& quad, const QuadPaint& paint, Vec2 uv, SDL_FPoint offset = {0, 0}, Uint8 alpha = 255) const;

  SDL_Renderer* renderer_;
  bool software_;
  Frame recording_, previous_;  // the frame being recorded, the one issued last
  bool issued_ = false;         // previous_ is on the target
  Layer layer_;
  std::vector<SDL_Rect> damage_;
  CopyChanges copyChanges_;
  std::array<size_t, kLayerHoldFrames> recentStill_{};  // the still runs of recent frames
  size_t stillCount_ = 0;                               // frames counted into recentStill_
  bool clearPending_ = false;
  SDL_Surface* direct_ = nullptr;  // while a frame is issued: DirectTarget()
  SurfacePtr scratch_;             // of CopyDirect's stretched copies
  SDL_Rect clip_{};                // the part being issued
  std::vector<RowSpan> polygonSpans_;  // of PaintFill
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace pw
