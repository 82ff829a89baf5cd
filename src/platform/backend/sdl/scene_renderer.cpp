#include "platform/backend/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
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
  // Target pixels per screen pixel: a 1920 wide target for a 1280 wide screen gives 1.5.
  float scaleX = 1, scaleY = 1, targetHeight = 0;

  SDL_FPoint operator()(Vec3 world) const {
    Vec3 s = camera ? camera->WorldToScreenPoint(world) : world;
    // Screen points have y up and the target has y down: with a target height of 1080 and a scale
    // of 1.5, a screen y of 100 lands at 930.
    return {s.x * scaleX, targetHeight - s.y * scaleY};
  }
  ScreenQuad Quad(const Affine& m, const Rect& r) const {
    // In the order of ScreenQuad's members: ll, ul, ur, lr. Each corner is mapped by itself, so
    // turns, mirroring and skew of the transform stay visible in the quad.
    return {(*this)(m.Apply({r.x, r.y, 0})), (*this)(m.Apply({r.x, r.y + r.height, 0})),
            (*this)(m.Apply({r.x + r.width, r.y + r.height, 0})), (*this)(m.Apply({r.x + r.width, r.y, 0}))};
  }
};

namespace {

// Screen distances: far from where the squares could overflow, so no need of hypot's care (and cost).
float Distance(SDL_FPoint a, SDL_FPoint b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The lengths of the quad's lower and left sides.
Vec2 DrawnSize(const ScreenQuad& quad) { return {Distance(quad.ll, quad.lr), Distance(quad.ll, quad.ul)}; }

// The largest rectangle of the sprite's aspect inside r, centred.
Rect FitAspect(const Rect& r, const Sprite& s) {
  // A square sprite in a 200 by 100 rectangle has aspect 1 against 2, so it becomes 100 wide and
  // starts 50 further right. The heights must not be zero; DrawImage has turned away empty
  // rectangles before it calls this.
  float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// The size of the rectangle of an object's parent; zero when it has none.
Vec2 ParentSize(const GameObject& o) {
  // Needed only where DrawCanvas starts, as the recursion below that passes the sizes down itself.
  const RectTransform* rt = o.parent() ? o.parent()->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->size() : Vec2{};
}

// Whether the object's canvas, if it has one, is disabled: that hides its part of the tree.
bool HasDisabledCanvas(const GameObject& o) {
  const Canvas* canvas = o.GetComponent<Canvas>();
  return canvas && !canvas->enabled();
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // A failed query counts as not software.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool IsWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

std::string ColourKey(SDL_Color c) {
  // Eight digits and the terminator need nine characters.
  char hex[10];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return hex;
}

std::string WindowKey(int x0, int y0, int x1, int y1) {
  char window[48];
  std::snprintf(window, sizeof window, "[%d,%d,%d,%d]", x0, y0, x1, y1);
  return window;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, size_t textureBudget)
    : software_(IsSoftware(renderer)),
      textures_(renderer, textureBudget, software_),
      painter_(renderer, software_) {}

void SceneRenderer::DropTextures() {
  // Memos still point at cached textures after this; Texture compares the cache's generation
  // before it follows such a pointer.
  textures_.Clear();
  painter_.TexturesLost();
}

bool SceneRenderer::TextureVariant::operator==(const TextureVariant& o) const {
  return cut == o.cut && baked.r == o.baked.r && baked.g == o.baked.g && baked.b == o.baked.b && baked.a == o.baked.a &&
         flipH == o.flipH && flipV == o.flipV && halfDegrees == o.halfDegrees;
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

  worldItems_.clear();
  overlays_.clear();
  std::swap(met_, metBefore_);
  met_.clear();
  metAt_ = 0;
  for (const GameObject* root : engine.Roots()) CollectSprites(*root);
  for (const Canvas* c : Canvas::ActiveRootCanvases()) {
    if (c->screenSpace())
      overlays_.push_back(c);
    else
      worldItems_.push_back({c->sortingOrder, c->gameObject().position().z, nullptr, c});
  }

  if (camera) {
    std::stable_sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
      return a.order != b.order ? a.order < b.order : a.z > b.z;
    });
    for (const WorldItem& item : worldItems_) {
      if (item.sprite)
        DrawSprite(*item.sprite, world);
      else
        DrawCanvas(item.canvas->gameObject(), world, ParentSize(item.canvas->gameObject()));
    }
  }
  if (camera)
    for (const DebugLine& line : engine.debugLines()) DrawLine(line, world);
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (const Canvas* c : overlays_) DrawCanvas(c->gameObject(), overlay, ParentSize(c->gameObject()));
  bool drawn = painter_.EndFrame(redraw == Redraw::IfChanged, textures_.keptLastFrame());
  textures_.EndFrame();
  ++frame_;
  // What is unseen long is forgotten once in a while: a history or memo unseen that long is
  // not used again anyway.
  if (frame_ % TextureCache::kKeepFrames == 0) {
    auto unseen = [this](const auto& kv) { return !Recent(kv.second.seenAt); };
    std::erase_if(drawn_, unseen);
    std::erase_if(textBlocks_, unseen);
  }
  return drawn;
}

void SceneRenderer::CollectSprites(const GameObject& o) {
  // An inactive object hides its whole subtree, whereas a disabled renderer hides only itself.
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (auto* s = GameObject::As<SpriteRenderer>(c.get()); s && s->enabled() && s->sprite)
      worldItems_.push_back({s->sortingOrder, o.position().z, s, nullptr});
  for (int i = 0; i < o.childCount(); ++i) CollectSprites(*o.GetChild(i));
}

// Paints the object's own components in their order and then its children, so children cover their
// parent and later siblings cover earlier ones.
void SceneRenderer::DrawCanvas(const GameObject& object, const ScreenMap& map, Vec2 parentSize) {
  if (!object.activeInHierarchy()) return;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  // Without a RectTransform the object paints nothing, and its children are laid out in a parent
  // of size zero.
  const Rect rect = rt ? rt->RectIn(parentSize) : Rect{};
  if (rt) {
    for (const auto& c : object.components()) {
      if (!c->enabled()) continue;
      if (auto* image = GameObject::As<Image>(c.get()))
        DrawImage(*image, rect, map);
      else if (auto* text = GameObject::As<Text>(c.get()))
        DrawText(*text, rect, map);
    }
  }
  const Vec2 size{rect.width, rect.height};
  for (int i = 0; i < object.childCount(); ++i) {
    const GameObject& child = *object.GetChild(i);
    if (!HasDisabledCanvas(child)) DrawCanvas(child, map, size);
  }
}

SceneRenderer::DrawnState& SceneRenderer::StateOf(const void* drawable) {
  const bool inOrder = metAt_ < metBefore_.size() && metBefore_[metAt_].first == drawable;
  DrawnState& state = inOrder ? *metBefore_[metAt_].second : drawn_[drawable];
  ++metAt_;
  met_.emplace_back(drawable, &state);
  state.seenAt = frame_;
  return state;
}

std::optional<Color> SceneRenderer::SolidColorOf(DrawnState& state, const Sprite& sprite) {
  // solidKnown tells a sprite not yet examined from one examined and found not to be solid, so an
  // empty answer is remembered as well.
  if (!state.solidKnown || state.solidOf != sprite.key) {
    state.solidKnown = true;
    state.solidOf = sprite.key;
    state.solid = SolidColor(sprite);
  }
  return state.solid;
}

bool SceneRenderer::Settled(SizeHistory& h, int a, int b, long c) {
  // A drawable seen for the first time, or again after a long absence, starts as settled: its
  // change is dated kSettleFrames back, so it gets its exact size at once.
  if (!Recent(h.seenAt)) h = {a, b, c, frame_ - kSettleFrames, frame_};
  h.seenAt = frame_;
  // A change restarts the wait. Changed in frame 100, the values count as settled again from frame
  // 100 + kSettleFrames, if they hold until then.
  if (h.a != a || h.b != b || h.c != c) h = {a, b, c, frame_, frame_};
  return frame_ - h.changedAt >= kSettleFrames;
}

template <class KeyFn>
void SceneRenderer::RememberPicture(Memo& memo, const PictureId& id, const std::string& of, KeyFn&& key) {
  // While the picture stays the same, no key string is built. Once it differs, or the memo is
  // stale, the text block and the texture belong to the former picture and are dropped with it.
  if (!(Recent(memo.seenAt) && memo.picture == id && memo.of == of)) {
    memo.of = of;
    memo.picture = id;
    memo.pictureKey = key();
    memo.block = nullptr;
    memo.hasTexture = false;
  }
  memo.seenAt = frame_;
}

std::string SceneRenderer::KeyOf(const Memo& memo, const TextureVariant& variant) {
  std::string key = memo.pictureKey;
  if (const Window& w = variant.cut; !w.whole()) key += WindowKey(w.x0, w.y0, w.x1, w.y1);
  if (!IsWhite(variant.baked)) key += '#' + ColourKey(variant.baked);
  if (variant.flipH || variant.flipV) key += variant.flipH ? (variant.flipV ? "~hv" : "~h") : "~v";
  if (variant.halfDegrees != 0) key += '@' + std::to_string(variant.halfDegrees);
  return key;
}

RgbaImage SceneRenderer::Make(const Picture& picture) {
  // Text just measured by DrawText is taken as it is; otherwise the text is rendered again, as
  // happens when its size is known but its texture is gone from the cache.
  RgbaImage whole = picture.sprite ? pictures_.Render(*picture.sprite, picture.width, picture.height, picture.lengthScale)
                    : picture.measured ? *picture.measured
                                       : text_.Render(picture.text->text, picture.style);
  if (const Window& w = picture.cut; !w.whole()) return Crop(whole, w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
  return whole;
}

template <class MakeFn>
const CachedTexture& SceneRenderer::Texture(Memo& memo, const Picture& picture, const TextureVariant& variant,
                                            MakeFn&& make) {
  // Three cases, cheapest first: same variant and generation, and the pointer still holds; same
  // variant but another generation, and the texture is looked up by the stored key; another
  // variant, and the key is built anew. The picture is made only when the lookup finds nothing.
  if (memo.hasTexture && memo.variant == variant) {
    if (memo.generation == textures_.generation()) {
      textures_.Touch(*memo.texture);
      return *memo.texture;
    }
  } else {
    memo.textureKey = KeyOf(memo, variant);
    memo.variant = variant;
    memo.hasTexture = true;
  }
  memo.texture = textures_.Find(memo.textureKey);
  if (!memo.texture) {
    try {
      memo.texture = &textures_.Add(memo.textureKey, make());
    } catch (const std::exception& e) {
      std::string source = picture.sprite ? "sprite " + picture.sprite->key : "text \"" + picture.text->text + "\"";
      if (reported_.insert(source).second) Debug::LogError(source + ": " + e.what());
      // An empty picture is stored under the key after a failure, so the same failing render is
      // not repeated while that entry is cached. The error is logged once for each source.
      memo.texture = &textures_.Add(memo.textureKey, {});
    }
  }
  // Read after Add, so that a change of generation made by adding this texture does not count
  // against it.
  memo.generation = textures_.generation();
  return *memo.texture;
}

SceneRenderer::Picture SceneRenderer::SpritePicture(DrawnState& state, const void* drawable, const Sprite& sprite,
                                                    Vec2 drawn, const QuadFrame& frame, float lengthScale) {
  constexpr float kHuge = 1e9f;
  float drawnW = ClampedSize(drawn.x, 0, kHuge), drawnH = ClampedSize(drawn.y, 0, kHuge);
  // Past the side cap the picture is rendered smaller and drawn stretched: its lengths
  // shrink with it (which also keeps its key while it grows further).
  float fit = std::min(1.f, kMaxTextureSide / std::max({drawnW, drawnH, 1.f}));
  lengthScale = ClampedSize(lengthScale * fit, 0, kHuge);
  int w = TextureSide(drawnW), h = TextureSide(drawnH);
  // Emoji have no lengths; a shape whose lengths still scale (a pulsing button whose size
  // holds) is rendered in steps, as one that changes size is.
  const bool hasLengths = sprite.kind != "emoji";
  if (!Settled(state.size, w, h, hasLengths ? std::lround(lengthScale * 1000) : 0)) {
    if (static_cast<long>(w) * h <= kExactSizePixels && drawnW >= 1) {
      // A small one (a pulsing button) at each whole-pixel size it passes, its lengths with
      // it: each is made once and copied at its own size, where a stretched copy is SDL's
      // slow path, drawn again whole every frame.
      lengthScale *= static_cast<float>(w) / drawnW;
    } else {
      w = TextureSide(RoundedScale(drawnW));
      h = TextureSide(RoundedScale(drawnH));
      lengthScale = RoundedScale(lengthScale);
    }
  }
  // Upright, it is drawn stretched; turned in advance, it must have its drawn size.
  if (frame.upright) w = RenderedWidth(sprite, w);
  const long lengths = hasLengths ? std::lround(lengthScale * 1000) : 0;
  PictureId id;
  id.width = w;
  id.height = h;
  id.lengths = lengths;
  RememberPicture(state.memo, id, sprite.key, [&] {
    std::string key = sprite.key + '@' + std::to_string(w) + 'x' + std::to_string(h);
    if (hasLengths) key += '/' + std::to_string(lengths);
    return key;
  });
  return {drawable, &sprite, nullptr, lengthScale, {}, nullptr, w, h, {}};
}

bool SceneRenderer::CutToTarget(SizeHistory& history, const Picture& picture, const ScreenQuad& quad,
                                const QuadFrame& frame, Window& part, ScreenQuad& partQuad) {
  // Turned or mirrored quads are left whole, as the sums below take the texture's axes to run
  // along the target's.
  if (!frame.upright || picture.width <= 0 || picture.height <= 0) return false;
  // Where the painter puts it, and the pixels per texel there: the part keeps them.
  const double left = std::round(quad.ll.x), right = std::round(quad.lr.x);
  const double top = std::round(quad.ul.y), bottom = std::round(quad.ll.y);
  const double sx = (right - left) / picture.width, sy = (bottom - top) / picture.height;
  if (!std::isfinite(left) || !std::isfinite(top) || !(sx > 0 && sy > 0 && std::isfinite(sx) && std::isfinite(sy)))
    return false;
  // Wholly on the target, all of it is kept.
  if (left >= 0 && top >= 0 && right <= targetWidth_ && bottom <= targetHeight_) return false;
  // Clamped as a double, since converting a value outside the range of int is undefined.
  auto texel = [](double t, int side) { return static_cast<int>(std::clamp(t, 0.0, static_cast<double>(side))); };
  // A picture 1000 texels wide, drawn from x = -600 to 400 on a target 800 wide, has sx = 1 and
  // keeps texels 600 to 1000. Rounding outwards keeps texels that are only partly visible.
  const int x0 = texel(std::floor(-left / sx), picture.width), x1 = texel(std::ceil((targetWidth_ - left) / sx), picture.width);
  const int y0 = texel(std::floor(-top / sy), picture.height), y1 = texel(std::ceil((targetHeight_ - top) / sy), picture.height);
  // Worth it when it saves at least a quarter of the picture.
  const long kept = static_cast<long>(x1 - x0) * (y1 - y0), whole = static_cast<long>(picture.width) * picture.height;
  // In that example, at full height, 40 % is kept, so it is cut; above 75 % it is not. Nothing
  // kept means the picture lies off the target.
  if (kept <= 0 || kept * 4 > whole * 3) return false;
  // While a picture scrolls, its window changes from frame to frame and each one would need a new
  // texture, so the whole picture serves until the window holds. x1 and y1 share one number, which
  // needs y1 below 65536.
  if (!Settled(history, x0, y0, static_cast<long>(x1) << 16 | y1)) return false;
  part = {x0, y0, x1, y1};
  // The edges lie on texel borders of the whole picture, so the part shows its texels exactly
  // where the whole would: here from 0 to 400.
  const auto pl = static_cast<float>(left + x0 * sx), pr = static_cast<float>(left + x1 * sx);
  const auto pt = static_cast<float>(top + y0 * sy), pb = static_cast<float>(top + y1 * sy);
  partQuad = {{pl, pb}, {pl, pt}, {pr, pt}, {pr, pb}};
  return true;
}

void SceneRenderer::DrawPicture(DrawnState& state, Picture picture, const ScreenQuad& wholeQuad,
                                const QuadFrame& wholeFrame, Color color, bool flipX, bool flipY,
                                const std::vector<Vec2>* fill) {
  ScreenQuad partQuad;
  const bool cut = !fill && !flipX && !flipY && CutToTarget(state.cut, picture, wholeQuad, wholeFrame, picture.cut, partQuad);
  const ScreenQuad& quad = cut ? partQuad : wholeQuad;
  QuadPaint paint;
  paint.flipX = flipX;
  paint.flipY = flipY;
  paint.color = ToSdlColor(color);
  if (paint.color.a == 0 || !OnTarget(quad)) return;
  auto use = [&paint](const CachedTexture& t) {
    paint.texture = t.texture.get();
    paint.textureSerial = t.serial;
    paint.clearEdges = t.clearEdges;
    paint.opaque = t.opaque;
    return paint.texture != nullptr;
  };
  const QuadFrame frame = cut ? FrameOf(quad) : wholeFrame;
  // Also what a picture scaled to nothing (or to NaN) leaves.
  if (!(frame.width >= 0.5f && frame.height >= 0.5f)) return;
  TextureVariant variant;
  variant.cut = picture.cut;
  // Triangles take their colour from the vertices in every renderer; a fill on the software
  // renderer is drawn from its tinted picture, turned in advance (QuadPainter::DrawFill).
  if (!software_ || (fill && (frame.skewed || frame.mirrored || flipX || flipY))) {
    if (!use(Texture(state.memo, picture, variant, [&] { return Make(picture); }))) return;
    if (fill)
      painter_.DrawPolygon(quad, paint, *fill);
    else
      painter_.DrawQuad(quad, paint);
    return;
  }
  // White leaves the picture as it is: the untinted picture serves.
  variant.baked = paint.color;
  Color baked = color;
  paint.color = {255, 255, 255, 255};
  auto tinted = [&] { return Tint(Make(picture), baked); };
  const bool mirrored = frame.mirrored || flipX || flipY;
  if (fill || (!frame.skewed && (!frame.upright || mirrored))) {
    // Mirrored as SDL mirrors a copy (flipped, then turned), and turned in advance, by half
    // degrees once the turn has held, by kTurningStep degrees while it changes.
    int halfDegrees = static_cast<int>(std::lround(ClampedSize(frame.degrees, -360, 360) * 2));
    if (!Settled(state.turn, halfDegrees, 0))
      halfDegrees = static_cast<int>(std::lround(halfDegrees / (2.f * kTurningStep))) * 2 * kTurningStep;
    variant.halfDegrees = halfDegrees;
    variant.flipH = flipX;
    variant.flipV = flipY != frame.mirrored;
    const CachedTexture& t = Texture(state.memo, picture, variant, [&] {
      RgbaImage made = tinted();
      if (variant.flipH || variant.flipV) made = Flip(made, variant.flipH, variant.flipV);
      return halfDegrees == 0 ? made : Rotate(made, halfDegrees / 2.f);
    });
    paint.flipX = paint.flipY = false;  // baked in
    if (!use(t)) return;
    if (fill)
      painter_.DrawFill(quad, *fill, frame.centre, t.width, t.height, paint);
    else
      painter_.DrawCentred(frame.centre, t.width, t.height, paint);
    return;
  }
  if (use(Texture(state.memo, picture, variant, tinted))) painter_.DrawQuad(quad, paint);
}

void SceneRenderer::DrawImage(const Image& image, Rect r, const ScreenMap& map) {
  if (image.color.a <= 0) return;
  // The divisions by the rectangle's sides, in FitAspect and for lengthScale, rely on this.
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
  DrawnState& state = StateOf(&image);
  // One colour throughout needs no texture: the tint times that colour is drawn as a solid quad.
  if (std::optional<Color> solid = SolidColorOf(state, *sprite)) return DrawSolid(quad, Times(image.color, *solid), cut);
  // A shape's lengths are in canvas units: screen pixels per canvas unit.
  const Vec2 drawn = DrawnSize(quad);
  // A rectangle of 100 by 50 drawn at 200 by 150 gives 3, the larger of the two scales.
  float lengthScale = std::max(drawn.x / r.width, drawn.y / r.height);
  const QuadFrame frame = FrameOf(quad);
  DrawPicture(state, SpritePicture(state, &image, *sprite, drawn, frame, lengthScale), quad, frame, image.color, false,
              false, cut);
}

bool SceneRenderer::OnTarget(const ScreenQuad& quad) const {
  // Feathered edges and filtering reach a little past the corners.
  constexpr float kMargin = 2;
  const SDL_FRect e = ExtentOf(quad);
  // On a target 800 wide, a quad that starts at x = 801 still counts as on it, one at 803 does
  // not.
  return !(e.x + e.w < -kMargin || e.y + e.h < -kMargin || e.x > targetWidth_ + kMargin || e.y > targetHeight_ + kMargin);
}

// Uses no texture, key or size history, so a solid quad may change size every frame without
// anything being rendered.
void SceneRenderer::DrawSolid(const ScreenQuad& quad, Color color, const std::vector<Vec2>* fill) {
  QuadPaint paint;
  paint.color = ToSdlColor(color);
  if (fill)
    painter_.DrawPolygon(quad, paint, *fill);
  else
    painter_.DrawQuad(quad, paint);
}

void SceneRenderer::DrawText(const Text& text, const Rect& r, const ScreenMap& map) {
  if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) return;
  const Affine& m = text.gameObject().LocalToWorld();
  // Screen pixels per canvas unit, vertically.
  float unit = Distance(map(m.Apply({r.x, r.y, 0})), map(m.Apply({r.x, r.y + 1, 0})));
  // Of a text that only moves, the same from place to place: the float arithmetic of the
  // distance differs in its last bits, and a wrap width that flickered by a pixel would have
  // the text drawn stretched for ever.
  unit = std::round(unit * 1024) / 1024;
  // Rendered at most kMaxTextPixels to the em and kMaxTextureSide wide and (for its lines
  // parted by '\n') high; drawn stretched past that.
  float lines = 1 + static_cast<float>(std::count(text.text.begin(), text.text.end(), '\n'));
  float maxPixels = std::min(kMaxTextPixels, kMaxTextureSide / (kLineHeight * lines));
  float cap = std::min(maxPixels / static_cast<float>(text.fontSize), kMaxTextureSide / std::max(r.width, 1.f));
  float renderUnit = ClampedSize(unit, 0, cap);
  auto pixelSize = [&] { return static_cast<int>(std::lround(text.fontSize * renderUnit)); };
  auto wrapWidth = [&] { return std::max(1, static_cast<int>(r.width * renderUnit)); };
  DrawnState& state = StateOf(&text);
  if (!Settled(state.size, pixelSize(), wrapWidth())) renderUnit = std::min(RoundedScale(renderUnit), cap);
  TextStyle style;
  style.pixelSize = pixelSize();
  style.bold = text.bold;
  style.wrapWidth = wrapWidth();
  int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  style.align = static_cast<LineAlign>(column);
  if (style.pixelSize < 1) return;

  Memo& memo = state.memo;
  PictureId id;
  id.text = true;
  id.style = style;
  id.column = column;
  RememberPicture(memo, id, text.text, [&] {
    return "text:" + std::to_string(style.pixelSize) + (style.bold ? "b" : "r") + std::to_string(style.wrapWidth) + ':' +
           std::to_string(column) + ':' + text.text;
  });
  // The size of the block of lines is known once it is rendered; the picture made to learn
  // it is the one drawn, so no text is rendered twice.
  RgbaImage measured;
  if (!memo.block) {
    auto [block, added] = textBlocks_.try_emplace(memo.pictureKey);
    if (added) {
      measured = text_.Render(text.text, style);
      block->second.width = measured.width;
      block->second.height = measured.height;
    }
    memo.block = &block->second;
  }
  const TextBlock& block = *memo.block;
  memo.block->seenAt = frame_;
  if (block.width <= 0 || block.height <= 0) return;
  Picture picture{&text, nullptr, &text, 0, style, measured.empty() ? nullptr : &measured, block.width, block.height, {}};

  // The block placed in the rectangle by the anchor (rows: upper, middle, lower).
  float w = block.width / renderUnit, h = block.height / renderUnit;
  float x = r.x + (r.width - w) * (column * 0.5f);
  float y = r.y + (r.height - h) * (1 - row * 0.5f);
  const ScreenQuad quad = map.Quad(m, {x, y, w, h});
  DrawPicture(state, picture, quad, FrameOf(quad), text.color);
}

void SceneRenderer::DrawLine(const DebugLine& line, const ScreenMap& map) {
  SDL_FPoint a = map(line.start), b = map(line.end);
  float dx = b.x - a.x, dy = b.y - a.y, length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0)) return;
  // One pixel to either side of the line.
  float nx = -dy / length, ny = dx / length;
  ScreenQuad quad{{a.x - nx, a.y - ny}, {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}};
  QuadPaint paint;
  paint.color = ToSdlColor(line.color);
  painter_.DrawQuad(quad, paint);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer, const ScreenMap& map) {
  const Sprite& sprite = *renderer.sprite;
  Vec2 size = renderer.size();
  // The pivot is a fraction of the size and lies at the object's origin: a pivot of 0.5, 0.5 and a
  // size of 2 by 1 give a rectangle from (-1, -0.5).
  Rect r{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
  if (r.width <= 0 || r.height <= 0 || renderer.color.a <= 0) return;
  ScreenQuad quad = map.Quad(renderer.gameObject().LocalToWorld(), r);
  DrawnState& state = StateOf(&renderer);
  if (std::optional<Color> solid = SolidColorOf(state, sprite)) return DrawSolid(quad, Times(renderer.color, *solid), nullptr);
  // Screen pixels per sprite pixel.
  const Vec2 drawn = DrawnSize(quad);
  float lengthScale = std::max(drawn.x / sprite.width, drawn.y / sprite.height);
  const QuadFrame frame = FrameOf(quad);
  DrawPicture(state, SpritePicture(state, &renderer, sprite, drawn, frame, lengthScale), quad, frame, renderer.color,
              renderer.flipX, renderer.flipY);
}

}  // namespace pw
