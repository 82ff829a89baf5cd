#include "platform/backend/sdl/quad_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/backend/sdl/polygon_rows.h"
#include "platform/backend/sdl/rect_math.h"

namespace pw {
namespace {

constexpr float kFeather = 0.5f;  // half the one-pixel feather, on each side of the edge

SDL_FPoint Sub(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }
float Len(SDL_FPoint v) { return std::sqrt(v.x * v.x + v.y * v.y); }
SDL_FPoint Unit(SDL_FPoint v) {
  float l = Len(v);
  return l > 0 ? SDL_FPoint{v.x / l, v.y / l} : SDL_FPoint{0, 0};
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Edges snapped to whole pixels, so that neighbouring quads leave no gap between them (the
// software renderer truncates positions and sizes separately).
SDL_FRect Snapped(float left, float top, float right, float bottom) {
  float l = std::round(left), t = std::round(top);
  return {l, t, std::round(right) - l, std::round(bottom) - t};
}

// A copy larger than the target, or than this many pixels across, is cut to the part on the
// target first: the software renderer stretches a copy that reaches past the target into a
// surface of its own size, and its stretching fails far past this.
constexpr float kMaxCopySide = 4096;

// A run of whole texels along one side of a texture, and the pixels of the target it is
// drawn to.
struct TexelRun {
  int texel = 0, texels = 0;
  int from = 0, to = 0;
};

// The runs of a texture side of `texels` stretched over [start, start + length) that fall on
// a target side of `side` pixels: the first and the last visible texel, cut at the target's
// edges, and the whole texels between them, drawn where they fall. A texel stretched is of
// one colour across (smoothing blends a cut run's edge texel only with itself, where the
// whole picture would blend it with its neighbour), so cutting a run one texel wide keeps its
// pixels, and no run reaches past the target however far the texture is stretched. The edges are rounded once,
// so that neighbouring runs leave no gap. Empty when none falls on the target.
std::vector<TexelRun> VisibleRuns(int texels, float start, float length, int side) {
  if (texels <= 0 || !(length > 0) || !std::isfinite(start) || !std::isfinite(length)) return {};
  const double scale = static_cast<double>(length) / texels;  // pixels per texel
  const double first = std::clamp(std::floor(-start / scale), 0.0, static_cast<double>(texels));
  const double end = std::clamp(std::ceil((side - static_cast<double>(start)) / scale), 0.0, static_cast<double>(texels));
  if (end <= first) return {};
  const int a = static_cast<int>(first), b = static_cast<int>(end);
  std::vector<int> bounds{a, a + 1};
  if (b - 1 > a + 1) bounds.push_back(b - 1);
  if (b > a + 1) bounds.push_back(b);
  auto pixel = [&](int texel) {
    return static_cast<int>(std::lround(std::clamp(start + texel * scale, 0.0, static_cast<double>(side))));
  };
  std::vector<TexelRun> runs;
  for (size_t i = 0; i + 1 < bounds.size(); ++i) {
    TexelRun run{bounds[i], bounds[i + 1] - bounds[i], pixel(bounds[i]), pixel(bounds[i + 1])};
    if (run.to > run.from) runs.push_back(run);
  }
  return runs;
}

}  // namespace

SDL_Color ToSdlColor(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

namespace {
bool Same(SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; }
bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Same(const ScreenQuad& a, const ScreenQuad& b) {
  return Same(a.ll, b.ll) && Same(a.ul, b.ul) && Same(a.ur, b.ur) && Same(a.lr, b.lr);
}
}  // namespace

bool operator==(const QuadPaint& a, const QuadPaint& b) {
  return a.texture == b.texture && a.textureSerial == b.textureSerial && a.clearEdges == b.clearEdges && a.opaque == b.opaque && Same(a.color, b.color) &&
         a.flipX == b.flipX && a.flipY == b.flipY;
}

bool QuadPainter::Op::operator==(const Op& o) const {
  return kind == o.kind && Same(quad, o.quad) && paint == o.paint && width == o.width && height == o.height &&
         polygon == o.polygon && Same(picture, o.picture);
}

bool QuadPainter::Frame::operator==(const Frame& o) const {
  return Same(clear, o.clear) && width == o.width && height == o.height && ops == o.ops;
}

SDL_FRect ExtentOf(const ScreenQuad& q) {
  auto [left, right] = std::minmax({q.ll.x, q.ul.x, q.ur.x, q.lr.x});
  auto [top, bottom] = std::minmax({q.ll.y, q.ul.y, q.ur.y, q.lr.y});
  return {left, top, right - left, bottom - top};
}

QuadFrame FrameOf(const ScreenQuad& q) {
  SDL_FPoint right = Sub(q.lr, q.ll), up = Sub(q.ul, q.ll);
  QuadFrame f;
  f.centre = {(q.ll.x + q.ur.x) / 2, (q.ll.y + q.ur.y) / 2};
  f.width = Len(right);
  f.height = Len(up);
  f.degrees = std::atan2(right.y, right.x) / kDegToRad;
  // Rows run down the screen, so a picture that is not mirrored has its up along -y.
  f.mirrored = right.x * up.y - right.y * up.x > 0;
  f.skewed = std::fabs(right.x * up.x + right.y * up.y) > 1e-3f * f.width * f.height;
  constexpr float kEps = 1e-3f;
  f.upright = std::fabs(right.y) < kEps && std::fabs(up.x) < kEps && right.x > 0 && up.y < 0;
  return f;
}

SDL_Vertex QuadPainter::Vertex(const ScreenQuad& q, const QuadPaint& p, Vec2 uv, SDL_FPoint offset, Uint8 alpha) const {
  SDL_FPoint right = Sub(q.lr, q.ll), up = Sub(q.ul, q.ll);
  SDL_Vertex v;
  v.position = {q.ll.x + right.x * uv.x + up.x * uv.y + offset.x, q.ll.y + right.y * uv.x + up.y * uv.y + offset.y};
  v.color = p.color;
  v.color.a = static_cast<Uint8>(p.color.a * alpha / 255);
  // Texture rows run from the top.
  v.tex_coord = {p.flipX ? 1 - uv.x : uv.x, p.flipY ? uv.y : 1 - uv.y};
  return v;
}

void QuadPainter::BeginFrame(SDL_Color clear, int width, int height) {
  recording_.clear = clear;
  recording_.width = width;
  recording_.height = height;
  recording_.ops.clear();
}

bool QuadPainter::EndFrame(bool onlyIfChanged, bool lastTexturesKept) {
  copyChanges_.EndFrame();  // counts every frame, as the textures' keeping does
  if (onlyIfChanged && issued_ && recording_ == previous_) return false;
  // What held since the frame issued last, whether or not the target kept it.
  size_t still = CommonPrefix(recording_, previous_);
  size_t layered = onlyIfChanged ? PrepareLayer(still) : 0;
  damage_.clear();
  std::optional<std::vector<SDL_Rect>> parts;
  std::vector<SDL_Rect> bounds;
  if (onlyIfChanged && software_ && issued_ && Comparable(recording_, previous_)) {
    parts = Damage(still, lastTexturesKept);
    bounds.resize(recording_.ops.size());
    for (size_t i = layered; i < bounds.size(); ++i) bounds[i] = Bounds(recording_.ops[i]);
    CoverStretched(*parts, layered, bounds);
    // Past half the target, drawing it whole costs no more.
    long long drawn = 0;
    for (const SDL_Rect& part : *parts) drawn += Area(part);
    if (drawn * 2 > static_cast<long long>(recording_.width) * recording_.height) parts.reset();
  }
  direct_ = DirectTarget();
  if (!parts) {
    IssueWhole(layered);
  } else {
    damage_ = std::move(*parts);
    for (const SDL_Rect& part : damage_) IssuePart(part, layered, bounds);
  }
  direct_ = nullptr;
  std::swap(recording_, previous_);
  issued_ = true;
  // What changed is all off the target: nothing was drawn, nothing needs presenting.
  return !parts || !damage_.empty();
}

bool QuadPainter::Comparable(const Frame& a, const Frame& b) {
  return Same(a.clear, b.clear) && a.width == b.width && a.height == b.height;
}

size_t QuadPainter::CommonPrefix(const Frame& a, const Frame& b) {
  if (!Comparable(a, b)) return 0;
  auto [ia, ib] = std::mismatch(a.ops.begin(), a.ops.end(), b.ops.begin(), b.ops.end());
  return static_cast<size_t>(ia - a.ops.begin());
}

SDL_Rect QuadPainter::Bounds(const Op& op) {
  // Two pixels more on each side: feathered edges, snapping and filtering reach past corners.
  const float margin = op.onWholePixels ? 0 : 2;
  if (op.kind == Op::Kind::Fill) return op.picture;
  float left, top, right, bottom;
  if (op.kind == Op::Kind::Centred) {
    left = op.quad.ll.x - op.width / 2.f;
    right = op.quad.ll.x + op.width / 2.f;
    top = op.quad.ll.y - op.height / 2.f;
    bottom = op.quad.ll.y + op.height / 2.f;
  } else {
    const SDL_FRect extent = ExtentOf(op.quad);
    left = extent.x;
    top = extent.y;
    right = extent.x + extent.w;
    bottom = extent.y + extent.h;
  }
  // Far off-screen or not a number: the whole of any target.
  constexpr float kFar = 1 << 20;
  if (!(left > -kFar && top > -kFar && right < kFar && bottom < kFar)) return {-(1 << 20), -(1 << 20), 1 << 21, 1 << 21};
  int x0 = static_cast<int>(std::floor(left - margin)), y0 = static_cast<int>(std::floor(top - margin));
  int x1 = static_cast<int>(std::ceil(right + margin)), y1 = static_cast<int>(std::ceil(bottom + margin));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool QuadPainter::RecopiedParts(const Op& now, const Op& before, std::vector<SDL_Rect>& parts) {
  // Both copies' pixels are their texture's alone, put through the same colour and blend.
  auto copy = [](const Op& op) {
    return (op.kind == Op::Kind::Quad || op.kind == Op::Kind::Centred) && op.onWholePixels && !op.stretched &&
           op.paint.texture && !op.paint.flipX && !op.paint.flipY;
  };
  if (!copy(now) || !copy(before) || !Same(now.paint.color, before.paint.color)) return false;
  // Bounds are exactly the copies' rectangles; ones apart are drawn again whole.
  const SDL_Rect a = Bounds(now), b = Bounds(before);
  return Intersects(a, b) &&
         copyChanges_.Between({now.paint.texture, now.paint.textureSerial, a}, {before.paint.texture, before.paint.textureSerial, b}, parts);
}

std::vector<SDL_FPoint> QuadPainter::PolygonOnTarget(const ScreenQuad& q, const std::vector<Vec2>& polygon) {
  const SDL_FPoint right = Sub(q.lr, q.ll), up = Sub(q.ul, q.ll);
  std::vector<SDL_FPoint> points;
  points.reserve(polygon.size());
  for (Vec2 uv : polygon) points.push_back({q.ll.x + right.x * uv.x + up.x * uv.y, q.ll.y + right.y * uv.x + up.y * uv.y});
  return points;
}

bool QuadPainter::RefilledParts(const Op& now, const Op& before, std::vector<SDL_Rect>& parts) const {
  if (now.kind != Op::Kind::Fill || before.kind != Op::Kind::Fill || !Same(now.quad, before.quad) ||
      !(now.paint == before.paint) || !Same(now.picture, before.picture) || !DirectTarget() ||
      !Readable(now.paint.texture))
    return false;
  // The picture under both is the same, and the polygon's pixels are its points' alone: only
  // the pixels one covers and the other does not change.
  const size_t first = parts.size();
  ChangedBands(PolygonOnTarget(now.quad, now.polygon), PolygonOnTarget(before.quad, before.polygon), kChangeTile, 0, parts);
  for (size_t i = first; i < parts.size(); ++i) Intersect(parts[i], now.picture, parts[i]);
  return true;
}

std::vector<SDL_Rect> QuadPainter::Damage(size_t still, bool lastTexturesKept) {
  const auto& now = recording_.ops;
  const auto& before = previous_.ops;
  std::vector<SDL_Rect> parts;
  for (size_t i = still; i < std::max(now.size(), before.size()); ++i) {
    if (i < now.size() && i < before.size() &&
        (now[i] == before[i] || (lastTexturesKept && RecopiedParts(now[i], before[i], parts)) ||
         RefilledParts(now[i], before[i], parts)))
      continue;
    if (i < now.size()) parts.push_back(Bounds(now[i]));
    if (i < before.size()) parts.push_back(Bounds(before[i]));
  }
  // Overlapping parts become one where that draws no more than the two would, until none
  // such are left: the overlap of two left apart is drawn twice, alike both times. Sorted by
  // their left edges, a part meets only those that start before its right edge; one that grew
  // keeps its left edge and is matched again with those after it.
  auto byLeft = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; };
  for (bool merged = true; merged;) {
    merged = false;
    std::sort(parts.begin(), parts.end(), byLeft);
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size() && parts[j].x < parts[i].x + parts[i].w;) {
        const SDL_Rect both = Union(parts[i], parts[j]);
        if (Intersects(parts[i], parts[j]) && Area(both) <= Area(parts[i]) + Area(parts[j])) {
          parts[i] = both;
          parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          j = i + 1;
        } else {
          ++j;
        }
      }
  }
  const SDL_Rect target{0, 0, recording_.width, recording_.height};
  std::vector<SDL_Rect> onTarget;
  for (const SDL_Rect& part : parts)
    if (SDL_Rect visible; Intersect(part, target, visible)) onTarget.push_back(visible);
  return onTarget;
}

void QuadPainter::CoverStretched(std::vector<SDL_Rect>& parts, size_t layered, const std::vector<SDL_Rect>& bounds) const {
  const SDL_Rect target{0, 0, recording_.width, recording_.height};
  std::vector<SDL_Rect> stretched;
  for (size_t i = layered; i < recording_.ops.size(); ++i)
    if (SDL_Rect whole; recording_.ops[i].stretched && Intersect(bounds[i], target, whole)) stretched.push_back(whole);
  if (stretched.empty()) return;
  for (SDL_Rect& part : parts) {
    for (bool grown = true; grown;) {
      grown = false;
      for (const SDL_Rect& whole : stretched) {
        if (!Intersects(whole, part)) continue;
        const SDL_Rect both = Union(part, whole);
        if (!Same(both, part)) {
          part = both;
          grown = true;
        }
      }
    }
  }
}

size_t QuadPainter::PrepareLayer(size_t still) {
  if (layer_.ops > still) layer_.ops = 0;  // a draw under the cached ones changed
  recentStill_[stillCount_++ % kLayerHoldFrames] = still;
  // The layer stands for the draws that held through the recent frames: one that moves now
  // and then would otherwise make it again and again. A shorter run makes it at once.
  const size_t held = std::min<size_t>(stillCount_, kLayerHoldFrames);
  const size_t target = stillCount_ < 2 ? 0 : *std::min_element(recentStill_.begin(), recentStill_.begin() + static_cast<std::ptrdiff_t>(held));
  if (target >= kMinLayerOps && target > layer_.ops && !MakeLayer(target)) layer_.ops = 0;
  if (layer_.ops > 0) SDL_SetTextureBlendMode(layer_.texture.get(), SDL_BLENDMODE_NONE);
  return layer_.ops;
}

void QuadPainter::IssueWhole(size_t layered) {
  clip_ = {0, 0, recording_.width, recording_.height};
  clearPending_ = layered == 0;
  if (layered > 0) CopyLayer(clip_);
  for (size_t i = layered; i < recording_.ops.size(); ++i) Issue(recording_.ops[i]);
  ClearUnlessCovered();
}

void QuadPainter::IssuePart(const SDL_Rect& part, size_t layered, const std::vector<SDL_Rect>& bounds) {
  SDL_RenderSetClipRect(renderer_, &part);
  clip_ = part;
  clearPending_ = false;
  if (layered > 0) {
    CopyLayer(part);
  } else {
    const SDL_Color& c = recording_.clear;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &part);
  }
  for (size_t i = layered; i < recording_.ops.size(); ++i)
    if (Intersects(bounds[i], part)) Issue(recording_.ops[i]);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool QuadPainter::MakeLayer(size_t ops) {
  const Frame& f = recording_;
  const Uint32 format = LayerFormat();
  const bool readable = DirectTarget() != nullptr;
  if (!layer_.texture || layer_.width != f.width || layer_.height != f.height || layer_.format != format ||
      layer_.readable != readable) {
    layer_.texture.reset(SDL_CreateTexture(renderer_, format, readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                                           f.width, f.height));
    layer_.width = f.width;
    layer_.height = f.height;
    layer_.format = format;
    layer_.readable = readable;
  }
  // A readable layer is drawn into a target of its own, kept only until it is read back.
  TexturePtr drawn;
  if (readable) drawn.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, f.width, f.height));
  SDL_Texture* into = readable ? drawn.get() : layer_.texture.get();
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (!layer_.texture || !into || SDL_SetRenderTarget(renderer_, into) != 0) return false;
  clearPending_ = true;
  for (size_t i = 0; i < ops; ++i) Issue(f.ops[i]);
  ClearUnlessCovered();
  bool made = true;
  if (readable) {
    void* pixels = nullptr;
    int pitch = 0;
    made = SDL_LockTexture(layer_.texture.get(), nullptr, &pixels, &pitch) == 0;
    if (made) {
      made = SDL_RenderReadPixels(renderer_, nullptr, format, pixels, pitch) == 0;
      SDL_UnlockTexture(layer_.texture.get());
    }
  }
  SDL_SetRenderTarget(renderer_, target);
  if (made) layer_.ops = ops;
  return made;
}

void QuadPainter::CopyLayer(const SDL_Rect& part) {
  void* pixels = nullptr;
  int pitch = 0;
  if (!direct_ || !layer_.readable || SDL_RenderFlush(renderer_) != 0 ||
      SDL_LockTexture(layer_.texture.get(), nullptr, &pixels, &pitch) != 0) {
    SDL_RenderCopy(renderer_, layer_.texture.get(), &part, &part);
    return;
  }
  CopyPixels(ConstPixelRows{static_cast<const std::uint32_t*>(pixels), pitch}.At(part.x, part.y), WindowRows().At(part.x, part.y),
             part.w, part.h, TopByte::Copied);
  SDL_UnlockTexture(layer_.texture.get());
}

Uint32 QuadPainter::LayerFormat() const {
  // On a software window the layer takes the window's own format: a copy between like
  // formats is a plain memory copy, where another format is converted pixel by pixel.
  if (SDL_Window* window = software_ ? SDL_RenderGetWindow(renderer_) : nullptr) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) return format;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

void QuadPainter::Issue(const Op& op) {
  switch (op.kind) {
    case Op::Kind::Quad: PaintQuad(op.quad, op.paint); break;
    case Op::Kind::Centred: PaintCentred(op.quad.ll, op.width, op.height, op.paint); break;
    case Op::Kind::Polygon: PaintPolygon(op.quad, op.paint, op.polygon); break;
    case Op::Kind::Fill: PaintFill(op); break;
  }
}

void QuadPainter::DrawQuad(const ScreenQuad& quad, const QuadPaint& paint) {
  if (paint.color.a == 0) return;
  if (software_ && !paint.flipX && !paint.flipY && FrameOf(quad).upright) {
    bool stretched = false;
    ScreenQuad onPixels = SoftwareCopyQuad(quad, paint.texture, stretched);
    recording_.ops.push_back({Op::Kind::Quad, onPixels, paint, 0, 0, {}, true, stretched});
    return;
  }
  recording_.ops.push_back({Op::Kind::Quad, quad, paint, 0, 0, {}});
}

ScreenQuad QuadPainter::SoftwareCopyQuad(const ScreenQuad& quad, SDL_Texture* texture, bool& stretched) {
  // Copies land on whole pixels anyway: recorded there, a picture that moves less than a
  // pixel leaves the frame unchanged.
  SDL_FRect r = Snapped(quad.ll.x, quad.ul.y, quad.lr.x, quad.ll.y);
  // A texture made for this size, a pixel off by rounding, is copied at its own size: a
  // stretched copy takes the renderer's slow path.
  int tw = 0, th = 0;
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && std::fabs(tw - r.w) <= 1 &&
      std::fabs(th - r.h) <= 1) {
    r.w = static_cast<float>(tw);
    r.h = static_cast<float>(th);
  }
  stretched = texture && (tw != static_cast<int>(r.w) || th != static_cast<int>(r.h));
  return {{r.x, r.y + r.h}, {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}};
}

void QuadPainter::DrawCentred(SDL_FPoint centre, int width, int height, const QuadPaint& paint) {
  if (paint.color.a == 0) return;
  if (software_) {
    centre.x = std::round(centre.x - width / 2.f) + width / 2.f;
    centre.y = std::round(centre.y - height / 2.f) + height / 2.f;
  }
  recording_.ops.push_back({Op::Kind::Centred, {centre, {}, {}, {}}, paint, width, height, {}, software_});
}

void QuadPainter::DrawPolygon(const ScreenQuad& quad, const QuadPaint& paint, const std::vector<Vec2>& polygon) {
  if (paint.color.a != 0 && polygon.size() >= 3) recording_.ops.push_back({Op::Kind::Polygon, quad, paint, 0, 0, polygon});
}

void QuadPainter::DrawFill(const ScreenQuad& quad, const std::vector<Vec2>& polygon, SDL_FPoint centre, int width,
                           int height, const QuadPaint& paint) {
  if (paint.color.a == 0 || polygon.size() < 3) return;
  const SDL_FRect at = Snapped(centre.x - width / 2.f, centre.y - height / 2.f, centre.x + width / 2.f, centre.y + height / 2.f);
  Op op{Op::Kind::Fill, quad, paint, width, height, polygon, true};
  op.picture = {static_cast<int>(at.x), static_cast<int>(at.y), width, height};
  recording_.ops.push_back(std::move(op));
}

void QuadPainter::ClearUnlessCovered(const SDL_FRect* cover) {
  if (!clearPending_) return;
  clearPending_ = false;
  const Frame& f = recording_;
  if (cover && cover->x <= 0 && cover->y <= 0 && cover->x + cover->w >= f.width && cover->y + cover->h >= f.height) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, f.clear.r, f.clear.g, f.clear.b, 255);
  SDL_RenderClear(renderer_);
}

void QuadPainter::Copy(SDL_FRect dst, const QuadPaint& p) {
  if (dst.w <= 0 || dst.h <= 0) return;
  bool opaque = p.color.a == 255 && (!p.texture || p.opaque);
  ClearUnlessCovered(opaque ? &dst : nullptr);
  if (!p.texture) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, p.color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_SetTextureBlendMode(p.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
  SDL_SetTextureAlphaMod(p.texture, p.color.a);
  const Frame& f = recording_;
  if (dst.w <= std::min<float>(kMaxCopySide, f.width) && dst.h <= std::min<float>(kMaxCopySide, f.height)) {
    if (!CopyDirect(dst, p, opaque)) SDL_RenderCopyF(renderer_, p.texture, nullptr, &dst);
    return;
  }
  // Larger than the target: only what falls on it, or the renderer would stretch the whole
  // picture into memory first.
  int tw = 0, th = 0;
  if (SDL_QueryTexture(p.texture, nullptr, nullptr, &tw, &th) != 0) return;
  const std::vector<TexelRun> columns = VisibleRuns(tw, dst.x, dst.w, f.width);
  for (const TexelRun& row : VisibleRuns(th, dst.y, dst.h, f.height))
    for (const TexelRun& column : columns) {
      const SDL_Rect src{column.texel, row.texel, column.texels, row.texels};
      const SDL_Rect part{column.from, row.from, column.to - column.from, row.to - row.from};
      SDL_RenderCopy(renderer_, p.texture, &src, &part);
    }
}

SDL_Surface* QuadPainter::DirectTarget() const {
  if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || SDL_MUSTLOCK(surface) || surface->w != recording_.width || surface->h != recording_.height) return nullptr;
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? surface : nullptr;
}

bool QuadPainter::CopyDirect(const SDL_FRect& dst, const QuadPaint& p, bool opaque) {
  const SDL_Color& c = p.color;
  if (!direct_ || c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  if (SDL_QueryTexture(p.texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (whole.x != dst.x || whole.y != dst.y || whole.w != dst.w || whole.h != dst.h) return false;
  const bool stretched = whole.w != tw || whole.h != th;
  // SDL stretches a copy that the clip cuts from a part of the texture: only whole ones are
  // stretched here, and only small ones (the scratch surface stays small).
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  SDL_Rect visible;
  const bool shows = Intersect(whole, clip_, visible);
  if (stretched && (static_cast<long long>(whole.w) * whole.h > kMaxDirectStretch || SDL_GetTextureScaleMode(p.texture, &mode) != 0 ||
                    mode != SDL_ScaleModeLinear || (shows && !Same(visible, whole))))
    return false;
  if (!shows) return true;
  void* pixels = nullptr;
  int pitch = 0;
  // What the renderer holds back is drawn first: it lies under this copy.
  if (SDL_RenderFlush(renderer_) != 0 || SDL_LockTexture(p.texture, nullptr, &pixels, &pitch) != 0) return false;
  ConstPixelRows from = ConstPixelRows{static_cast<const std::uint32_t*>(pixels), pitch}.At(visible.x - whole.x, visible.y - whole.y);
  if (stretched && !Stretch(pixels, pitch, tw, th, whole.w, whole.h, from)) {
    SDL_UnlockTexture(p.texture);
    return false;
  }
  const PixelRows to = WindowRows().At(visible.x, visible.y);
  if (opaque)
    CopyPixels(from, to, visible.w, visible.h, direct_->format->format == SDL_PIXELFORMAT_ARGB8888 ? TopByte::Copied : TopByte::Cleared);
  else
    BlendPixels(from, to, visible.w, visible.h);
  SDL_UnlockTexture(p.texture);
  return true;
}

bool QuadPainter::Readable(SDL_Texture* texture) {
  Uint32 format = 0;
  int access = 0;
  return texture && SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
         access == SDL_TEXTUREACCESS_STREAMING;
}

void QuadPainter::PaintFill(const Op& op) {
  const SDL_Rect& at = op.picture;
  SDL_Rect visible;
  if (!Intersect(at, clip_, visible)) return;
  const std::vector<SDL_FPoint> points = PolygonOnTarget(op.quad, op.polygon);
  ClearUnlessCovered();
  void* pixels = nullptr;
  int pitch = 0;
  // What the renderer holds back is drawn first: it lies under the polygon.
  if (direct_ && Readable(op.paint.texture) && SDL_RenderFlush(renderer_) == 0 &&
      SDL_LockTexture(op.paint.texture, nullptr, &pixels, &pitch) == 0) {
    PolygonSpans(points, visible, polygonSpans_);
    const ConstPixelRows from{static_cast<const std::uint32_t*>(pixels), pitch};
    const PixelRows to = WindowRows();
    for (const RowSpan& span : polygonSpans_)
      BlendPixels(from.At(span.x0 - at.x, span.y - at.y), to.At(span.x0, span.y), span.x1 - span.x0, 1);
    SDL_UnlockTexture(op.paint.texture);
    return;
  }
  // On SDL's software renderer elsewhere (a texture drawn into, a screenshot) the same rows,
  // each copied: its triangles lose pieces of an upright picture (it takes some pairs of them
  // for copies and drops those), and rows give the very pixels drawn into the window.
  if (software_ && op.paint.texture) {
    PolygonSpans(points, visible, polygonSpans_);
    SDL_SetTextureBlendMode(op.paint.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(op.paint.texture, op.paint.color.r, op.paint.color.g, op.paint.color.b);
    SDL_SetTextureAlphaMod(op.paint.texture, op.paint.color.a);
    for (const RowSpan& span : polygonSpans_) {
      const SDL_Rect src{span.x0 - at.x, span.y - at.y, span.x1 - span.x0, 1}, dst{span.x0, span.y, span.x1 - span.x0, 1};
      SDL_RenderCopy(renderer_, op.paint.texture, &src, &dst);
    }
    return;
  }
  // Elsewhere triangles, the picture's coordinates taken from where each point falls on it.
  vertices_.clear();
  indices_.clear();
  for (const SDL_FPoint& point : points)
    vertices_.push_back({point, op.paint.color,
                         {(point.x - static_cast<float>(at.x)) / static_cast<float>(at.w), (point.y - static_cast<float>(at.y)) / static_cast<float>(at.h)}});
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  DrawGeometry(op.paint);
}

PixelRows QuadPainter::WindowRows() const { return {static_cast<std::uint32_t*>(direct_->pixels), direct_->pitch}; }

bool QuadPainter::Stretch(void* pixels, int pitch, int width, int height, int toWidth, int toHeight, ConstPixelRows& out) {
  if (!scratch_ || scratch_->w < toWidth || scratch_->h < toHeight)
    scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(toWidth, scratch_ ? scratch_->w : 0),
                                                  std::max(toHeight, scratch_ ? scratch_->h : 0), 32, SDL_PIXELFORMAT_ARGB8888));
  SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
  SDL_Rect into{0, 0, toWidth, toHeight};
  if (!scratch_ || !source || SDL_SoftStretchLinear(source.get(), nullptr, scratch_.get(), &into) != 0) return false;
  out = {static_cast<const std::uint32_t*>(scratch_->pixels), scratch_->pitch};
  return true;
}

void QuadPainter::PaintCentred(SDL_FPoint centre, int width, int height, const QuadPaint& p) {
  float left = centre.x - width / 2.f, top = centre.y - height / 2.f;
  Copy(Snapped(left, top, left + width, top + height), p);
}

void QuadPainter::PaintQuad(const ScreenQuad& q, const QuadPaint& p) {
  QuadFrame f = FrameOf(q);
  if (f.upright && !p.flipX && !p.flipY) {
    Copy(Snapped(q.ll.x, q.ul.y, q.lr.x, q.ll.y), p);
    return;
  }
  if (p.texture && p.clearEdges && !f.skewed && f.width >= 1 && f.height >= 1) {
    int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY != f.mirrored ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect dst{f.centre.x - f.width / 2, f.centre.y - f.height / 2, f.width, f.height};
    ClearUnlessCovered();
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
    SDL_SetTextureAlphaMod(p.texture, p.color.a);
    SDL_RenderCopyExF(renderer_, p.texture, nullptr, &dst, f.degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  static const std::vector<Vec2> kWhole{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  if ((!p.texture || !p.clearEdges) && f.width > 2 && f.height > 2)
    DrawFeathered(q, p);
  else
    PaintPolygon(q, p, kWhole);
}

void QuadPainter::DrawFeathered(const ScreenQuad& q, const QuadPaint& p) {
  // An inner quad half a pixel inside the edges, and a ring out to half a pixel outside
  // whose outer vertices are transparent.
  static const Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  SDL_FPoint e1 = Unit(Sub(q.lr, q.ll)), e2 = Unit(Sub(q.ul, q.ll));
  SDL_FPoint out[4] = {{-(e1.x + e2.x), -(e1.y + e2.y)},
                       {e2.x - e1.x, e2.y - e1.y},
                       {e1.x + e2.x, e1.y + e2.y},
                       {e1.x - e2.x, e1.y - e2.y}};
  vertices_.clear();
  for (int i = 0; i < 4; ++i) vertices_.push_back(Vertex(q, p, kCorners[i], {-out[i].x * kFeather, -out[i].y * kFeather}));
  for (int i = 0; i < 4; ++i) vertices_.push_back(Vertex(q, p, kCorners[i], {out[i].x * kFeather, out[i].y * kFeather}, 0));
  indices_ = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    indices_.insert(indices_.end(), {i, j, 4 + j, i, 4 + j, 4 + i});
  }
  DrawGeometry(p);
}

void QuadPainter::PaintPolygon(const ScreenQuad& q, const QuadPaint& p, const std::vector<Vec2>& polygon) {
  vertices_.clear();
  indices_.clear();
  for (Vec2 uv : polygon) vertices_.push_back(Vertex(q, p, uv));
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  DrawGeometry(p);
}

void QuadPainter::DrawGeometry(const QuadPaint& p) {
  ClearUnlessCovered();
  if (p.texture) {
    // Geometry takes its colour from the vertices only; keep the texture's own neutral for
    // renderers that would apply both.
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(p.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(p.texture, 255);
  }
  SDL_RenderGeometry(renderer_, p.texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

}  // namespace pw
