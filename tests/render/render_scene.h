#pragma once
// Small scenes built in code and rendered to a PNG through the headless backend's
// screenshot, read back for probing pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/graphics/sprite.h"
#include "platform/ui/ui.h"
#include "support/test_engine.h"

namespace pw::render_test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// A screenshot's pixels, addressed like the engine's screen: origin bottom left, y up.
class Shot {
 public:
  explicit Shot(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return;
    width_ = rgba->w;
    height_ = rgba->h;
    for (int y = 0; y < height_; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      pixels_.insert(pixels_.end(), row, row + width_ * 4);
    }
    SDL_FreeSurface(rgba);
  }
  bool loaded() const { return width_ > 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgba At(int x, int y) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  Rgba At(Vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

inline bool Near(Rgba p, Rgba q, int tolerance = 24) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

inline std::string Describe(Rgba p) {
  return '(' + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// A headless engine of the given screen with one overlay canvas whose reference resolution
// is the screen, so that canvas units are screen pixels. No camera: the background is black.
class RenderScene {
 public:
  RenderScene(int width, int height)
      : engine_(test::MakeEngine(test::FixtureContent(), {width, height, 160})), width_(width), height_(height) {
    canvas_ = AddCanvas("Canvas", 0);
  }

  Engine& engine() { return *engine_; }
  GameObject* canvas() { return canvas_; }

  GameObject* AddCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = engine_->CreateObject(name);
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->referenceResolution = {static_cast<float>(width_), static_cast<float>(height_)};
    c->sortingOrder = sortingOrder;
    c->Layout();
    return o;
  }

  // An element of the given size whose centre is at a screen point.
  GameObject* AddElement(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    if (!parent) parent = canvas_;
    GameObject* o = engine_->CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    o->SetPosition(Vec3(centre));
    return o;
  }

  Image* AddImage(const std::string& name, Vec2 centre, Vec2 size, Color color, const char* sprite = nullptr,
                  GameObject* parent = nullptr) {
    auto* image = AddElement(name, centre, size, parent)->AddComponent<Image>();
    image->color = color;
    if (sprite) image->sprite = Sprite::LoadAsset(sprite);
    return image;
  }

  // Runs a frame (layout) and renders a screenshot of it.
  Shot Render() {
    engine_->RunFrames(1);
    auto png = std::filesystem::temp_directory_path() /
               ("pw_render_" + std::to_string(::getpid()) + "_" + std::to_string(shots_++) + ".png");
    EXPECT_TRUE(engine_->backend().Screenshot(*engine_, png));
    Shot shot(png);
    std::filesystem::remove(png);
    EXPECT_TRUE(shot.loaded());
    return shot;
  }

 private:
  std::unique_ptr<Engine> engine_;
  int width_, height_;
  GameObject* canvas_ = nullptr;
  int shots_ = 0;
};

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};

}  // namespace pw::render_test
