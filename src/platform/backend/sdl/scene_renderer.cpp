#include "platform/backend/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/backend.h"
#include "platform/backend/sdl/fill_geometry.h"
#include "platform/backend/sdl/image_ops.h"
#include "platform/backend/sdl/render_size.h"
#include "platform/ui/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/ui/ui.h"

namespace pw {

// World points to target pixels (y down): through a camera, or, under an overlay canvas,
// where world points are screen pixels.
struct ScreenMap {
  const Camera* camera = nullptr;
  float scaleX = 1, scaleY = 1, targetHeight = 0;

  SDL_FPoint operator()(Vec3 world) const {
    Vec3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x * scaleX, targetHeight - s.y * scaleY};
  }
  ScreenQuad Quad(const Affine& m, const Rect& r) const {
    return {(*this)(m.Apply({r.x, r.y, 0})), (*this)(m.Apply({r.x, r.y + r.height, 0})),
            (*this)(m.Apply({r.x + r.width, r.y + r.height, 0})), (*this)(m.Apply({r.x + r.width, r.y, 0}))};
  }
};

namespace {

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The largest rectangle of the sprite's aspect inside r, centred.
Rect FitAspect(const Rect& r, const Sprite& s) {
  float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// A world sprite or a world-space canvas (the other pointer is null).
struct WorldItem {
  int order;
  float z;
  const SpriteRenderer* sprite;
  const Canvas* canvas;
};

// The component as a T, a class no other derives from: a type comparison, far cheaper than
// a dynamic_cast in the walks of every frame.
template <class T>
const T* Exactly(const Component& c) {
  static_assert(std::is_final_v<T>);
  return typeid(c) == typeid(T) ? static_cast<const T*>(&c) : nullptr;
}

void CollectSprites(const GameObject& o, std::vector<WorldItem>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (auto* s = Exactly<SpriteRenderer>(*c); s && s->enabled() && s->sprite)
      out.push_back({s->sortingOrder, o.position().z, s, nullptr});
  for (int i = 0; i < o.childCount(); ++i) CollectSprites(*o.GetChild(i), out);
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::string ColourKey(SDL_Color c) {
  char hex[10];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return hex;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, size_t textureBudget)
    : software_(IsSoftware(renderer)),
      textures_(renderer, textureBudget),
      painter_(renderer, software_) {}

void SceneRenderer::DropTextures() {
  textures_.Clear();
  painter_.TexturesLost();
}

bool SceneRenderer::Draw(Engine& engine, int width, int height, Redraw redraw) {
  targetWidth_ = width;
  targetHeight_ = height;
  const Camera* camera = Camera::main();
  painter_.BeginFrame(ToSdlColor(camera ? camera->backgroundColor : Color{0, 0, 0, 1}), width, height);

  Backend& backend = engine.backend();
  ScreenMap overlay{nullptr, static_cast<float>(width) / std::max(backend.screenWidth(), 1),
                    static_cast<float>(height) / std::max(backend.screenHeight(), 1), static_cast<float>(height)};
  ScreenMap world = overlay;
  world.camera = camera;

  std::vector<WorldItem> worldItems;
  std::vector<const Canvas*> overlays;
  for (const GameObject* root : engine.Roots()) CollectSprites(*root, worldItems);
  for (const Canvas* c : Canvas::ActiveRootCanvases()) {
    if (c->screenSpace())
      overlays.push_back(c);
    else
      worldItems.push_back({c->sortingOrder, c->gameObject().position().z, nullptr, c});
  }

  if (camera) {
    std::stable_sort(worldItems.begin(), worldItems.end(), [](const WorldItem& a, const WorldItem& b) {
      return a.order != b.order ? a.order < b.order : a.z > b.z;
    });
    for (const WorldItem& item : worldItems) {
      if (item.sprite)
        DrawSprite(*item.sprite, world);
      else
        DrawCanvas(item.canvas->gameObject(), world);
    }
  }
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (const Canvas* c : overlays) DrawCanvas(c->gameObject(), overlay);
  bool drawn = painter_.EndFrame(redraw == Redraw::IfChanged);
  textures_.EndFrame();
  ++frame_;
  auto unseen = [this](const auto& kv) { return frame_ - kv.second.seenAt > TextureCache::kKeepFrames; };
  for (Histories* histories : {&sizes_, &turns_, &cuts_}) std::erase_if(*histories, unseen);
  std::erase_if(textBlocks_, unseen);
  return drawn;
}

void SceneRenderer::DrawCanvas(const GameObject& object, const ScreenMap& map) {
  if (!object.activeInHierarchy()) return;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* image = Exactly<Image>(*c))
      DrawImage(*image, map);
    else if (auto* text = Exactly<Text>(*c))
      DrawText(*text, map);
  }
  for (int i = 0; i < object.childCount(); ++i) {
    const GameObject& child = *object.GetChild(i);
    // A disabled canvas below hides its part of the tree.
    if (auto* nested = child.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
    DrawCanvas(child, map);
  }
}

bool SceneRenderer::Settled(Histories& histories, const void* drawable, int a, int b, long c) {
  auto [it, added] = histories.try_emplace(drawable, SizeHistory{a, b, c, frame_ - kSettleFrames, frame_});
  SizeHistory& h = it->second;
  h.seenAt = frame_;
  if (h.a != a || h.b != b || h.c != c) h = {a, b, c, frame_, frame_};
  return frame_ - h.changedAt >= kSettleFrames;
}

const CachedTexture& SceneRenderer::Texture(const std::string& key, const std::string& source,
                                            const std::function<RgbaImage()>& make) {
  if (const CachedTexture* t = textures_.Find(key)) return *t;
  try {
    return textures_.Add(key, make());
  } catch (const std::exception& e) {
    if (reported_.insert(source).second) Debug::LogError(source + ": " + e.what());
    return textures_.Add(key, {});
  }
}

SceneRenderer::Picture SceneRenderer::SpritePicture(const void* drawable, const Sprite& sprite, const ScreenQuad& quad,
                                                    float lengthScale) {
  constexpr float kHuge = 1e9f;
  float drawnW = ClampedSize(Distance(quad.ll, quad.lr), 0, kHuge), drawnH = ClampedSize(Distance(quad.ll, quad.ul), 0, kHuge);
  // Past the side cap the picture is rendered smaller and drawn stretched: its lengths
  // shrink with it (which also keeps its key while it grows further).
  float fit = std::min(1.f, kMaxTextureSide / std::max({drawnW, drawnH, 1.f}));
  lengthScale = ClampedSize(lengthScale * fit, 0, kHuge);
  int w = TextureSide(drawnW), h = TextureSide(drawnH);
  // Emoji have no lengths; a shape whose lengths still scale (a pulsing button whose size
  // holds) is rendered in steps, as one that changes size is.
  const bool hasLengths = sprite.kind != "emoji";
  const long lengths = hasLengths ? std::lround(lengthScale * 1000) : 0;
  if (!Settled(sizes_, drawable, w, h, lengths)) {
    w = TextureSide(RoundedScale(drawnW));
    h = TextureSide(RoundedScale(drawnH));
    lengthScale = RoundedScale(lengthScale);
  }
  // Upright, it is drawn stretched; turned in advance, it must have its drawn size.
  if (FrameOf(quad).upright) w = RenderedWidth(sprite, w);
  std::string key = sprite.key + '@' + std::to_string(w) + 'x' + std::to_string(h);
  if (hasLengths) key += '/' + std::to_string(std::lround(lengthScale * 1000));
  return {std::move(key), "sprite " + sprite.key, drawable, w, h,
          [this, &sprite, w, h, lengthScale] { return pictures_.Render(sprite, w, h, lengthScale); }};
}

bool SceneRenderer::CutToTarget(const Picture& picture, const ScreenQuad& quad, Picture& part, ScreenQuad& partQuad) {
  if (!FrameOf(quad).upright || picture.width <= 0 || picture.height <= 0) return false;
  // Where the painter puts it, and the pixels per texel there: the part keeps them.
  const double left = std::round(quad.ll.x), right = std::round(quad.lr.x);
  const double top = std::round(quad.ul.y), bottom = std::round(quad.ll.y);
  const double sx = (right - left) / picture.width, sy = (bottom - top) / picture.height;
  if (!std::isfinite(left) || !std::isfinite(top) || !(sx > 0 && sy > 0 && std::isfinite(sx) && std::isfinite(sy)))
    return false;
  auto texel = [](double t, int side) { return static_cast<int>(std::clamp(t, 0.0, static_cast<double>(side))); };
  const int x0 = texel(std::floor(-left / sx), picture.width), x1 = texel(std::ceil((targetWidth_ - left) / sx), picture.width);
  const int y0 = texel(std::floor(-top / sy), picture.height), y1 = texel(std::ceil((targetHeight_ - top) / sy), picture.height);
  // Worth it when it saves at least a quarter of the picture.
  const long kept = static_cast<long>(x1 - x0) * (y1 - y0), whole = static_cast<long>(picture.width) * picture.height;
  if (kept <= 0 || kept * 4 > whole * 3) return false;
  if (!Settled(cuts_, picture.drawable, x0, y0, static_cast<long>(x1) << 16 | y1)) return false;
  char window[48];
  std::snprintf(window, sizeof window, "[%d,%d,%d,%d]", x0, y0, x1, y1);
  part = {picture.key + window, picture.source, picture.drawable, x1 - x0, y1 - y0,
          [make = picture.make, x0, y0, x1, y1] { return Crop(make(), x0, y0, x1 - x0, y1 - y0); }};
  const auto pl = static_cast<float>(left + x0 * sx), pr = static_cast<float>(left + x1 * sx);
  const auto pt = static_cast<float>(top + y0 * sy), pb = static_cast<float>(top + y1 * sy);
  partQuad = {{pl, pb}, {pl, pt}, {pr, pt}, {pr, pb}};
  return true;
}

void SceneRenderer::DrawPicture(const Picture& whole, const ScreenQuad& wholeQuad, Color color, bool flipX, bool flipY,
                                const std::vector<Vec2>* fill) {
  Picture part;
  ScreenQuad partQuad;
  const bool cut = !fill && !flipX && !flipY && CutToTarget(whole, wholeQuad, part, partQuad);
  const Picture& picture = cut ? part : whole;
  const ScreenQuad& quad = cut ? partQuad : wholeQuad;
  QuadPaint paint;
  paint.flipX = flipX;
  paint.flipY = flipY;
  paint.color = ToSdlColor(color);
  if (paint.color.a == 0 || !OnTarget(quad)) return;
  auto use = [&paint](const CachedTexture& t) {
    paint.texture = t.texture.get();
    paint.textureSerial = t.serial;
    paint.shifts = &t.shifts;
    paint.clearEdges = t.clearEdges;
    paint.opaque = t.opaque;
    return paint.texture != nullptr;
  };
  QuadFrame frame = FrameOf(quad);
  // Also what a picture scaled to nothing (or to NaN) leaves.
  if (!(frame.width >= 0.5f && frame.height >= 0.5f)) return;
  // Triangles take their colour from the vertices in every renderer.
  if (!software_ || fill) {
    if (!use(Texture(picture.key, picture.source, picture.make))) return;
    if (fill)
      painter_.DrawPolygon(quad, paint, *fill);
    else
      painter_.DrawQuad(quad, paint);
    return;
  }
  // White leaves the picture as it is: the untinted picture serves.
  const bool white = paint.color.r == 255 && paint.color.g == 255 && paint.color.b == 255 && paint.color.a == 255;
  std::string key = white ? picture.key : picture.key + '#' + ColourKey(paint.color);
  Color baked = color;
  paint.color = {255, 255, 255, 255};
  auto tinted = [&] { return Tint(picture.make(), baked); };
  if (!frame.upright && !frame.skewed && !frame.mirrored && !flipX && !flipY) {
    // Turned in advance, by half degrees once the turn has held, by kTurningStep degrees
    // while it changes.
    int halfDegrees = static_cast<int>(std::lround(ClampedSize(frame.degrees, -360, 360) * 2));
    if (!Settled(turns_, picture.drawable, halfDegrees, 0))
      halfDegrees = static_cast<int>(std::lround(halfDegrees / (2.f * kTurningStep))) * 2 * kTurningStep;
    const CachedTexture& t = halfDegrees == 0 ? Texture(key, picture.source, tinted)
                                              : Texture(key + '@' + std::to_string(halfDegrees), picture.source,
                                                        [&] { return Rotate(tinted(), halfDegrees / 2.f); });
    if (use(t)) painter_.DrawCentred(frame.centre, t.width, t.height, paint);
    return;
  }
  if (use(Texture(key, picture.source, tinted))) painter_.DrawQuad(quad, paint);
}

void SceneRenderer::DrawImage(const Image& image, const ScreenMap& map) {
  const RectTransform* rt = image.rectTransform();
  if (!rt || image.color.a <= 0) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  const Sprite* sprite = image.sprite;
  if (sprite && image.preserveAspect) r = FitAspect(r, *sprite);
  ScreenQuad quad = map.Quad(image.gameObject().LocalToWorld(), r);
  std::vector<Vec2> fill;
  if (image.type == ImageType::Filled) {
    fill = FillPolygon(image.fillMethod, image.fillOrigin, image.fillAmount, image.fillClockwise);
    if (fill.empty()) return;
  }
  const std::vector<Vec2>* cut = image.type == ImageType::Filled ? &fill : nullptr;
  if (!sprite) return DrawSolid(quad, image.color, cut);
  if (std::optional<Color> solid = SolidColor(*sprite)) return DrawSolid(quad, Times(image.color, *solid), cut);
  // A shape's lengths are in canvas units: screen pixels per canvas unit.
  float lengthScale = std::max(Distance(quad.ll, quad.lr) / r.width, Distance(quad.ll, quad.ul) / r.height);
  DrawPicture(SpritePicture(&image, *sprite, quad, lengthScale), quad, image.color, false, false, cut);
}

bool SceneRenderer::OnTarget(const ScreenQuad& quad) const {
  // Feathered edges and filtering reach a little past the corners.
  constexpr float kMargin = 2;
  const SDL_FRect e = ExtentOf(quad);
  return !(e.x + e.w < -kMargin || e.y + e.h < -kMargin || e.x > targetWidth_ + kMargin || e.y > targetHeight_ + kMargin);
}

void SceneRenderer::DrawSolid(const ScreenQuad& quad, Color color, const std::vector<Vec2>* fill) {
  QuadPaint paint;
  paint.color = ToSdlColor(color);
  if (fill)
    painter_.DrawPolygon(quad, paint, *fill);
  else
    painter_.DrawQuad(quad, paint);
}

void SceneRenderer::DrawText(const Text& text, const ScreenMap& map) {
  const RectTransform* rt = text.rectTransform();
  if (!rt || text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) return;
  Rect r = rt->rect();
  const Affine& m = text.gameObject().LocalToWorld();
  // Screen pixels per canvas unit, vertically.
  float unit = Distance(map(m.Apply({r.x, r.y, 0})), map(m.Apply({r.x, r.y + 1, 0})));
  // Rendered at most kMaxTextPixels to the em and kMaxTextureSide wide and (for its lines
  // parted by '\n') high; drawn stretched past that.
  float lines = 1 + static_cast<float>(std::count(text.text.begin(), text.text.end(), '\n'));
  float maxPixels = std::min(kMaxTextPixels, kMaxTextureSide / (kLineHeight * lines));
  float cap = std::min(maxPixels / static_cast<float>(text.fontSize), kMaxTextureSide / std::max(r.width, 1.f));
  float renderUnit = ClampedSize(unit, 0, cap);
  auto pixelSize = [&] { return static_cast<int>(std::lround(text.fontSize * renderUnit)); };
  auto wrapWidth = [&] { return std::max(1, static_cast<int>(r.width * renderUnit)); };
  if (!Settled(sizes_, &text, pixelSize(), wrapWidth())) renderUnit = std::min(RoundedScale(renderUnit), cap);
  TextStyle style;
  style.pixelSize = pixelSize();
  style.bold = text.bold;
  style.wrapWidth = wrapWidth();
  int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  style.align = static_cast<LineAlign>(column);
  if (style.pixelSize < 1) return;

  std::string key = "text:" + std::to_string(style.pixelSize) + (style.bold ? "b" : "r") + std::to_string(style.wrapWidth) +
                    ':' + std::to_string(column) + ':' + text.text;
  auto render = [this, &text, style] { return text_.Render(text.text, style); };
  // The size of the block of lines is known once it is rendered; the picture made to learn
  // it is the one drawn, so no text is rendered twice.
  RgbaImage measured;
  auto [block, added] = textBlocks_.try_emplace(key);
  if (added) {
    measured = render();
    block->second.width = measured.width;
    block->second.height = measured.height;
  }
  block->second.seenAt = frame_;
  if (block->second.width <= 0 || block->second.height <= 0) return;
  Picture picture{key, "text \"" + text.text + "\"", &text, block->second.width, block->second.height,
                  [&] { return measured.empty() ? render() : measured; }};

  // The block placed in the rectangle by the anchor (rows: upper, middle, lower).
  float w = block->second.width / renderUnit, h = block->second.height / renderUnit;
  float x = r.x + (r.width - w) * (column * 0.5f);
  float y = r.y + (r.height - h) * (1 - row * 0.5f);
  DrawPicture(picture, map.Quad(m, {x, y, w, h}), text.color);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer, const ScreenMap& map) {
  const Sprite& sprite = *renderer.sprite;
  Vec2 size = renderer.size();
  Rect r{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
  if (r.width <= 0 || r.height <= 0 || renderer.color.a <= 0) return;
  ScreenQuad quad = map.Quad(renderer.gameObject().LocalToWorld(), r);
  if (std::optional<Color> solid = SolidColor(sprite)) return DrawSolid(quad, Times(renderer.color, *solid), nullptr);
  // Screen pixels per sprite pixel.
  float lengthScale = std::max(Distance(quad.ll, quad.lr) / sprite.width, Distance(quad.ll, quad.ul) / sprite.height);
  DrawPicture(SpritePicture(&renderer, sprite, quad, lengthScale), quad, renderer.color, renderer.flipX, renderer.flipY);
}

}  // namespace pw
