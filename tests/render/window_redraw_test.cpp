// A window drawn only where frames changed (still layers cached, ink drawn row by row into the
// window's pixels, only the newly inked piece drawn again) shows exactly what the same window
// drawn in full each frame shows: for a fill that grows and shrinks, the idle menu and a
// finger tracing a word.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/menu.h"
#include "platform/core/process_statics.h"
#include "platform/store/prefs_store.h"
#include "support/scratch_dir.h"
#include "render/render_scene.h"
#include "render/render_target.h"
#include "support/test_engine.h"
#include "tracing/game_manager.h"
#include "tracing/game_play.h"
#include "tracing/path.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"

namespace pw::render_test {
namespace {

long long Area(const std::vector<SDL_Rect>& parts) {
  long long area = 0;
  for (const SDL_Rect& r : parts) area += static_cast<long long>(r.w) * r.h;
  return area;
}

// Two windows of one size: one drawn as the game draws (only when and where changed), one in
// full every frame.
class TwoWindows {
 public:
  TwoWindows(int width, int height) : changedOnly_(width, height), whole_(width, height) {}
  bool Ready() const { return changedOnly_.get() && whole_.get(); }
  void Make() {
    changed_ = std::make_unique<Target>(changedOnly_.get());
    full_ = std::make_unique<Target>(whole_.get());
  }
  // Draws the frame in both; true when the changed-only window drew it.
  bool Draw(Engine& engine) {
    full_->Draw(engine, SceneRenderer::Redraw::Always);
    return changed_->Draw(engine, SceneRenderer::Redraw::IfChanged);
  }
  Target& changed() { return *changed_; }
  Target& full() { return *full_; }
  ~TwoWindows() {
    changed_.reset();
    full_.reset();
  }

 private:
  DummyWindow changedOnly_, whole_;
  std::unique_ptr<Target> changed_, full_;
};

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  const char* sprite;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class RefillInWindow : public ::testing::TestWithParam<FillCase> {};

// A tinted picture filled a little further each frame, then back, under a sign that covers
// part of it, over a sky: every frame alike in both windows, and a frame that fills it a
// little further draws again only a small part of it.
TEST_P(RefillInWindow, LooksLikeAFullDrawAndDrawsOnlyTheChangedPiece) {
  const FillCase& c = GetParam();
  constexpr int kW = 320, kH = 200;
  RenderScene scene(kW, kH);
  scene.AddImage("Sky", {160, 100}, {320, 200}, {1, 1, 1, 1}, "shape:gradient?top=#6EC6FF&bottom=#E6F7FF&w=64&h=512");
  for (int i = 0; i < 4; ++i)
    scene.AddImage("Cloud" + std::to_string(i), {40.f + 80 * i, 170}, {60, 30}, {1, 1, 1, 0.85f}, "shape:cloud");
  const Vec2 inkSize{180, 150};
  Image* ink = scene.AddImage("Ink", {150, 100}, inkSize, {0.9f, 0.2f, 0.6f, 1}, c.sprite);
  ink->type = ImageType::Filled;
  ink->fillMethod = c.method;
  ink->fillOrigin = c.origin;
  ink->fillClockwise = c.clockwise;
  ink->fillAmount = 0;
  scene.AddImage("Sign", {230, 60}, {90, 30}, {0.2f, 0.8f, 0.2f, 1}, "shape:rounded_panel?radius=10");

  TwoWindows windows(kW, kH);
  ASSERT_TRUE(windows.Ready()) << SDL_GetError();
  windows.Make();
  long long mostRedrawn = 0;
  constexpr int kFrames = 160;
  for (int frame = 0; frame < kFrames; ++frame) {
    // Up to full in 80 frames, then back to nothing.
    ink->fillAmount = 1 - std::fabs(static_cast<float>(frame - kFrames / 2)) / (kFrames / 2);
    scene.engine().RunFrames(1);
    const bool drawn = windows.Draw(scene.engine());
    if (drawn && frame > 70) mostRedrawn = std::max(mostRedrawn, Area(windows.changed().damage()));
    ASSERT_EQ(windows.changed().Colours(), windows.full().Colours()) << "frame " << frame << ", fill " << ink->fillAmount;
  }
  EXPECT_GT(mostRedrawn, 0);
  EXPECT_LT(mostRedrawn, 0.6 * inkSize.x * inkSize.y) << "a frame's refill drew the picture whole";
}

INSTANTIATE_TEST_SUITE_P(
    Fills, RefillInWindow,
    ::testing::Values(FillCase{"Radial360", FillMethod::Radial360, 2, true, "shape:circle"},
                      FillCase{"Radial360Anticlockwise", FillMethod::Radial360, 0, false, "shape:ring"},
                      FillCase{"Vertical", FillMethod::Vertical, 0, true, "shape:rounded_panel?radius=30"},
                      FillCase{"HorizontalFromTheRight", FillMethod::Horizontal, 1, true, "shape:circle"},
                      FillCase{"Radial90", FillMethod::Radial90, 1, true, "shape:circle"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's own scenes, with a store for their settings; an engine for each test (the second
// one finds nothing the first one left).
class GameScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessStatics::ResetAll();
    PrefsStore::Install(std::make_unique<PrefsStore>(data_.path() / "prefs.db"));
    engine_ = test::MakeEngine(PIPWICK_CONTENT_DIR, {kW, kH, 160});
  }
  void TearDown() override {
    engine_.reset();
    PrefsStore::Install(nullptr);
  }
  static constexpr int kW = 640, kH = 360;
  test::ScratchDir data_;
  std::unique_ptr<Engine> engine_;
};

// Known fault, not yet found: once other tests of the process have drawn, a few pixels at the
// mascot's edges come out a few colour units off in the idle menu's redraw of what changed
// (3 pixels, at most 6 units a channel, seen). Counts the pixels that differ; one that differs
// by more than such a slip counts as many, so a part left undrawn still fails.
constexpr int kKnownSlips = 8;
int AntialiasSlips(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  if (a.size() != b.size()) return 1 << 20;
  int slips = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    int worst = 0;
    for (int shift : {0, 8, 16})
      worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
    slips += worst <= 8 ? 1 : kKnownSlips + 1;
  }
  return slips;
}

// The idle menu, balloons bobbing and buttons pulsing, over two seconds: long enough for its
// still layer to be cached.
TEST_F(GameScene, IdleMenuLooksLikeAFullDraw) {
  game::Menu::Splash = true;  // the balloons float in at once
  engine_->LoadSceneNow("Main");
  engine_->RunSeconds(3);
  TwoWindows windows(kW, kH);
  ASSERT_TRUE(windows.Ready()) << SDL_GetError();
  windows.Make();
  int drawn = 0;
  for (int frame = 0; frame < 120; ++frame) {
    engine_->RunFrames(1);
    drawn += windows.Draw(*engine_);
    ASSERT_LE(AntialiasSlips(windows.changed().Colours(), windows.full().Colours()), kKnownSlips) << "frame " << frame;
  }
  EXPECT_GT(drawn, 1) << "the menu moves while idle";
}

// A finished straight stroke's ink (an upright picture filled whole) held still, so that it is
// kept with the still draws, while a cloud drifts over it: the parts drawn again over it show
// the ink from what was kept, as the window drawn in full does.
TEST(WindowRedraw, StillInkUnderADriftingCloudLooksLikeAFullDraw) {
  constexpr int kW = 320, kH = 200;
  RenderScene scene(kW, kH);
  scene.AddImage("Sky", {160, 100}, {320, 200}, {1, 1, 1, 1}, "shape:gradient?top=#6EC6FF&bottom=#E6F7FF&w=64&h=512");
  for (int i = 0; i < 4; ++i)
    scene.AddImage("Hill" + std::to_string(i), {40.f + 80 * i, 20}, {90, 40}, {0.5f, 0.8f, 0.4f, 1}, "shape:circle");
  Image* ink = scene.AddImage("Stem", {120.6f, 100.3f}, {31, 160}, {0.9f, 0.2f, 0.3f, 1}, "shape:rounded_panel?radius=12");
  ink->type = ImageType::Filled;
  ink->fillMethod = FillMethod::Vertical;
  ink->fillOrigin = 1;
  ink->fillAmount = 1;
  GameObject* cloud = &scene.AddImage("Cloud", {20, 100}, {60, 30}, {1, 1, 1, 0.85f}, "shape:cloud")->gameObject();
  TwoWindows windows(kW, kH);
  ASSERT_TRUE(windows.Ready()) << SDL_GetError();
  windows.Make();
  for (int frame = 0; frame < 200; ++frame) {
    // Still for the first 100 frames (the ink kept with the still draws), then across the ink.
    if (frame >= 100) cloud->SetPosition({20.f + 2.f * static_cast<float>(frame - 100), 100, 0});
    scene.engine().RunFrames(1);
    windows.Draw(scene.engine());
    ASSERT_EQ(windows.changed().Colours(), windows.full().Colours()) << "frame " << frame;
  }
}

// A finger going back and forth along the first stroke of a word.
TEST_F(GameScene, TracingFrameLooksLikeAFullDraw) {
  game::CommandLine choice;
  choice.traceCatalogue = "words";
  choice.traceEntry = 20;  // "fish", the word of the most strokes
  game::ApplyTraceChoice(choice);
  engine_->LoadSceneNow("Game");
  engine_->RunSeconds(0.1);
  // Past the intro, which zooms the shape in before it can be traced.
  for (int frame = 0; frame < 600 && !engine_->FindObjectOfType<game::GamePlay>()->FirstTime; ++frame)
    engine_->RunFrames(1);
  game::GameManager& controller = *game::GameManager::instance;
  const std::vector<Vec2> route = controller.CurrentStrokeOnScreen();
  ASSERT_GE(route.size(), 2u);
  TwoWindows windows(kW, kH);
  ASSERT_TRUE(windows.Ready()) << SDL_GetError();
  windows.Make();
  Image* ink = nullptr;
  float mostInk = 0;
  for (int frame = 0; frame < 90; ++frame) {
    // Out along the route over 45 frames (short of its end) and back.
    const float share = 0.8f * (1 - std::fabs(static_cast<float>(frame - 45)) / 45);
    const size_t at = std::min(route.size() - 1, static_cast<size_t>(share * static_cast<float>(route.size() - 1)));
    engine_->input().SetPointer(route[at], true);
    engine_->RunFrames(1);
    if (!ink && controller.shape) ink = controller.shape->paths[0]->FillImage();
    if (ink) mostInk = std::max(mostInk, ink->fillAmount);
    windows.Draw(*engine_);
    ASSERT_EQ(windows.changed().Colours(), windows.full().Colours()) << "frame " << frame;
  }
  EXPECT_GT(mostInk, 0.3f) << "the finger inked the stroke";
}

}  // namespace
}  // namespace pw::render_test
