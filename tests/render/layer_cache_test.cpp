// Window frames, drawn only when changed and with their still layers cached, look exactly
// like frames drawn in full.
#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/animation/tween.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "render/render_scene.h"
#include "render/render_target.h"

namespace pw::render_test {
namespace {

struct MoveCase {
  const char* name;
  const char* sprite;       // of the moving picture
  Vec2 size;                // of the moving picture
  Vec2 distance;            // its move
  float seconds;
  int frames;               // long enough for the still layers to be cached
  int minDrawn, maxDrawn;   // frames drawn while it moves
  // At most this share of the moving picture's rectangle is drawn again in a frame where it
  // stepped a pixel or grew by one (0: not checked).
  float maxRedrawnShare = 0;
  float grow = 1;  // its scale at the end of the move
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
  if (c.grow != 1) Tween::Scale(mover, {c.grow, c.grow, 1}, c.seconds);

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
    EXPECT_LE(mostRedrawn, c.maxRedrawnShare * c.size.x * c.size.y * c.grow * c.grow);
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
        MoveCase{"PanelDriftingSideways", kPanel, {160, 96}, {-30, 0}, 2, 120, 25, 40, 0.6f},
        MoveCase{"PanelFloatingAslant", kPanel, {160, 96}, {30, -30}, 2, 120, 25, 40, 0.6f},
        // A panel that grows a pixel at a time (a pulse) is drawn again where its edges were
        // and are, not over its face.
        MoveCase{"PanelGrowing", kPanel, {160, 96}, {0, 0}, 2, 120, 10, 40, 0.6f, 1.1f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw::render_test
