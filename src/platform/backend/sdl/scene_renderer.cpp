#include "platform/backend/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/backend.h"
#include "platform/backend/sdl/fill_geometry.h"
#include "platform/backend/sdl/render_size.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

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

struct WorldItem {
  int order;
  float z;
  const SpriteRenderer* sprite;  // or
  const Canvas* canvas;
};

void CollectSprites(const GameObject& o, std::vector<WorldItem>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->enabled() && s->sprite)
      out.push_back({s->sortingOrder, o.position().z, s, nullptr});
  for (int i = 0; i < o.childCount(); ++i) CollectSprites(*o.GetChild(i), out);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), painter_(renderer) {}

void SceneRenderer::Draw(Engine& engine, int width, int height) {
  const Camera* camera = Camera::main();
  SDL_Color bg = ToSdlColor(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);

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
  textures_.EndFrame();
}

void SceneRenderer::DrawCanvas(const GameObject& object, const ScreenMap& map) {
  if (!object.activeInHierarchy()) return;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()))
      DrawImage(*image, map);
    else if (auto* text = dynamic_cast<const Text*>(c.get()))
      DrawText(*text, map);
  }
  for (int i = 0; i < object.childCount(); ++i) {
    const GameObject& child = *object.GetChild(i);
    // A disabled canvas below hides its part of the tree.
    if (auto* nested = child.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
    DrawCanvas(child, map);
  }
}

const CachedTexture& SceneRenderer::SpriteTexture(const Sprite& sprite, int width, int height, float lengthScale) {
  std::string key = sprite.key + '@' + std::to_string(width) + 'x' + std::to_string(height) + '/' +
                    std::to_string(ScaleStep(lengthScale));
  if (const CachedTexture* t = textures_.Find(key)) return *t;
  try {
    return textures_.Add(key, pictures_.Render(sprite, width, height, lengthScale));
  } catch (const std::exception& e) {
    if (reportedSprites_.insert(sprite.key).second) Debug::LogError("sprite " + sprite.key + ": " + e.what());
    return textures_.AddMissing(key);
  }
}

void SceneRenderer::DrawImage(const Image& image, const ScreenMap& map) {
  const RectTransform* rt = image.rectTransform();
  if (!rt || image.color.a <= 0) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  const Sprite* sprite = image.sprite;
  if (sprite && image.preserveAspect) r = FitAspect(r, *sprite);
  ScreenQuad quad = map.Quad(image.gameObject().LocalToWorld(), r);

  QuadPaint paint;
  paint.color = ToSdlColor(image.color);
  if (sprite) {
    float drawnW = Distance(quad.ll, quad.lr), drawnH = Distance(quad.ll, quad.ul);
    // Screen pixels per canvas unit: a shape's lengths are in canvas units.
    float lengthScale = RoundedScale(std::max(drawnW / r.width, drawnH / r.height));
    int w = TextureSide(RoundedScale(drawnW)), h = TextureSide(RoundedScale(drawnH));
    const CachedTexture& t = SpriteTexture(*sprite, w, h, lengthScale);
    if (!t.texture) return;
    paint.texture = t.texture.get();
    paint.clearEdges = t.clearEdges;
  }
  if (image.type == ImageType::Filled)
    painter_.DrawPolygon(quad, paint, FillPolygon(image.fillMethod, image.fillOrigin, image.fillAmount, image.fillClockwise));
  else
    painter_.DrawQuad(quad, paint);
}

void SceneRenderer::DrawText(const Text& text, const ScreenMap& map) {
  const RectTransform* rt = text.rectTransform();
  if (!rt || text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) return;
  Rect r = rt->rect();
  const Affine& m = text.gameObject().LocalToWorld();
  // Screen pixels per canvas unit, vertically, in render-size steps.
  float unit = RoundedScale(Distance(map(m.Apply({r.x, r.y, 0})), map(m.Apply({r.x, r.y + 1, 0}))));
  TextStyle style;
  style.pixelSize = static_cast<int>(std::lround(text.fontSize * unit));
  style.bold = text.bold;
  style.wrapWidth = std::max(1, static_cast<int>(r.width * unit));
  int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  style.align = static_cast<LineAlign>(column);
  if (style.pixelSize < 1) return;

  std::string key = "text:" + std::to_string(style.pixelSize) + (style.bold ? "b" : "r") + std::to_string(style.wrapWidth) +
                    ':' + std::to_string(column) + ':' + text.text;
  const CachedTexture* t = textures_.Find(key);
  if (!t) t = &textures_.Add(key, text_.Render(text.text, style));
  if (!t->texture) return;

  // The block of lines placed in the rectangle by the anchor (rows: upper, middle, lower).
  float w = t->width / unit, h = t->height / unit;
  float x = r.x + (r.width - w) * (column * 0.5f);
  float y = r.y + (r.height - h) * (1 - row * 0.5f);
  QuadPaint paint;
  paint.texture = t->texture.get();
  paint.clearEdges = t->clearEdges;
  paint.color = ToSdlColor(text.color);
  painter_.DrawQuad(map.Quad(m, {x, y, w, h}), paint);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer, const ScreenMap& map) {
  const Sprite& sprite = *renderer.sprite;
  if (renderer.color.a <= 0) return;
  Vec2 size = renderer.size();
  Rect r{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
  if (r.width <= 0 || r.height <= 0) return;
  ScreenQuad quad = map.Quad(renderer.gameObject().LocalToWorld(), r);
  float drawnW = Distance(quad.ll, quad.lr), drawnH = Distance(quad.ll, quad.ul);
  // Screen pixels per sprite pixel.
  float lengthScale = RoundedScale(std::max(drawnW / sprite.width, drawnH / sprite.height));
  const CachedTexture& t =
      SpriteTexture(sprite, TextureSide(RoundedScale(drawnW)), TextureSide(RoundedScale(drawnH)), lengthScale);
  if (!t.texture) return;
  QuadPaint paint;
  paint.texture = t.texture.get();
  paint.clearEdges = t.clearEdges;
  paint.color = ToSdlColor(renderer.color);
  paint.flipX = renderer.flipX;
  paint.flipY = renderer.flipY;
  painter_.DrawQuad(quad, paint);
}

}  // namespace pw
