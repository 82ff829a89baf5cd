// Window frames, drawn only when changed and with their still layers cached, look exactly
// like frames drawn in full.
#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/animation/tween.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "render/render_scene.h"

namespace pw::render_test {
namespace {

// A software renderer drawing the scene as the window does or in full: into a surface of
// its own, or into a window's surface (of the window's pixel format, as in the game).
class Target {
 public:
  Target(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
        scene_(std::make_unique<SceneRenderer>(renderer_.get())) {}
  explicit Target(SDL_Window* window)
      : renderer_(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)),
        scene_(std::make_unique<SceneRenderer>(renderer_.get())),
        window_(window) {}
  ~Target() { scene_.reset(); }

  bool Draw(Engine& engine, SceneRenderer::Redraw redraw) {
    const SDL_Surface* s = surface();
    bool drawn = scene_->Draw(engine, s->w, s->h, redraw);
    SDL_RenderFlush(renderer_.get());
    return drawn;
  }
  const std::vector<SDL_Rect>& damage() const { return scene_->damage(); }
  // Red, green and blue of every pixel (a window's format may have no alpha).
  std::vector<Uint32> Colours() const {
    const SDL_Surface* s = surface();
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        Uint8 r, g, b;
        SDL_GetRGB(row[x], s->format, &r, &g, &b);
        out.push_back(static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b);
      }
    }
    return out;
  }

 private:
  const SDL_Surface* surface() const { return window_ ? SDL_GetWindowSurface(window_) : surface_.get(); }

  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<SceneRenderer> scene_;
  SDL_Window* window_ = nullptr;
};

// A hidden window of the dummy video driver, whose surface has a format of its own.
class DummyWindow {
 public:
  DummyWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
      window_.reset(SDL_CreateWindow("layers", 0, 0, width, height, SDL_WINDOW_HIDDEN));
  }
  ~DummyWindow() {
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }
  SDL_Window* get() const { return window_.get(); }

 private:
  WindowPtr window_;
};

struct MoveCase {
  const char* name;
  const char* sprite;       // of the moving picture
  Vec2 size;                // of the moving picture
  Vec2 distance;            // its move
  float seconds;
  int frames;               // long enough for the still layers to be cached
  int minDrawn, maxDrawn;   // frames drawn while it moves
  // At most this share of the moving picture's rectangle is drawn again in a frame where it
  // stepped a pixel (0: not checked).
  float maxRedrawnShare = 0;
};

class LayerCache : public ::testing::TestWithParam<MoveCase> {};

long long Area(const std::vector<SDL_Rect>& parts) {
  long long area = 0;
  for (const SDL_Rect& r : parts) area += static_cast<long long>(r.w) * r.h;
  return area;
}

TEST_P(LayerCache, CachedStillLayersLookLikeAFullDrawWhileSomethingMoves) {
  const MoveCase& c = GetParam();
  RenderScene scene(320, 180);
  scene.AddImage("Sky", {160, 90}, {320, 180}, {0.4f, 0.7f, 1, 1}, "shape:gradient?top=#6EC6FF&bottom=#E6F7FF&w=64&h=512");
  for (int i = 0; i < 4; ++i)
    scene.AddImage("Cloud" + std::to_string(i), {40.f + 70 * i, 140}, {60, 30}, {1, 1, 1, 0.85f}, "shape:cloud");
  GameObject* mover = &scene.AddImage("Mover", {90, 70}, c.size, {1, 0.3f, 0.3f, 1}, c.sprite)->gameObject();
  scene.AddImage("Sign over it", {160, 60}, {100, 20}, {0.2f, 0.8f, 0.2f, 1});
  Vec3 from = mover->localPosition();
  if (c.distance.x != 0) Tween::MoveLocalX(mover, from.x + c.distance.x, c.seconds);
  if (c.distance.y != 0) Tween::MoveLocalY(mover, from.y + c.distance.y, c.seconds);

  DummyWindow dummy(320, 180);
  ASSERT_NE(dummy.get(), nullptr) << SDL_GetError();
  Target window(dummy.get()), full(320, 180);
  int drawn = 0;
  long long mostRedrawn = 0;
  for (int frame = 0; frame < c.frames; ++frame) {
    scene.engine().RunFrames(1);
    if (window.Draw(scene.engine(), SceneRenderer::Redraw::IfChanged)) {
      ++drawn;
      if (frame > 0) mostRedrawn = std::max(mostRedrawn, Area(window.damage()));
    }
    full.Draw(scene.engine(), SceneRenderer::Redraw::Always);
    ASSERT_EQ(window.Colours(), full.Colours()) << "frame " << frame;
  }
  EXPECT_GE(drawn, c.minDrawn);
  EXPECT_LE(drawn, c.maxDrawn);
  if (c.maxRedrawnShare > 0) {
    EXPECT_LE(mostRedrawn, c.maxRedrawnShare * c.size.x * c.size.y);
  }
  scene.engine().RunFrames(60);  // the move has ended and the pictures have settled
  window.Draw(scene.engine(), SceneRenderer::Redraw::IfChanged);
  EXPECT_FALSE(window.Draw(scene.engine(), SceneRenderer::Redraw::IfChanged)) << "a still frame is not drawn";
}

constexpr const char* kPanel = "shape:rounded_panel?color=#FFFDF5&radius=24&border=6&border_color=#5CC93A&w=200&h=120";

INSTANTIATE_TEST_SUITE_P(
    Moves, LayerCache,
    ::testing::Values(
        // More than a pixel a frame: every frame is drawn.
        MoveCase{"Fast", "shape:circle", {40, 48}, {200, 0}, 2.5f, 150, 150, 150},
        // A quarter of a pixel a frame: drawn only as it reaches a new pixel (and as its
        // picture settles at the end).
        MoveCase{"SlowerThanAPixelAFrame", "shape:circle", {40, 48}, {30, 0}, 2, 120, 25, 40},
        // A flat panel stepping a pixel at a time is drawn again around its edges only.
        MoveCase{"PanelFloatingDown", kPanel, {160, 96}, {0, -30}, 2, 120, 25, 40, 0.6f},
        MoveCase{"PanelFloatingUp", kPanel, {160, 96}, {0, 30}, 2, 120, 25, 40, 0.6f},
        MoveCase{"PanelDriftingSideways", kPanel, {160, 96}, {-30, 0}, 2, 120, 25, 40, 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw::render_test
