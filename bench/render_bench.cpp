// Drawing cost of a frame with the software renderer into a surface in memory (the slowest
// renderer, the one of headless screenshots and machines without graphics acceleration).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs_store.h"
#include "platform/graphics/sprite.h"
#include "platform/ui/ui.h"

namespace pw {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& content, int width = kWidth, int height = kHeight) {
  EngineOptions o;
  o.contentDir = content.string();
  o.assetDir = PIPWICK_ASSET_DIR;
  return std::make_unique<Engine>(o, std::make_unique<HeadlessBackend>(HeadlessOptions{width, height, 160}));
}

// A menu-like screen of 41 images and 8 texts: a gradient sky, clouds, hills, a title panel,
// five balloons with an emoji and a label each, round buttons and stars.
class MenuScene {
 public:
  MenuScene() : engine_(MakeEngine({})) {
    canvas_ = engine_->CreateObject("Canvas");
    canvas_->AddComponent<RectTransform>();
    canvas_->AddComponent<Canvas>()->Layout();
    Add("Sky", {0, 0}, {1920, 1080}, "shape:gradient?w=64&h=512");
    for (int i = 0; i < 6; ++i) Add("Cloud", {-800.f + 320 * i, 300.f + 60 * (i % 3)}, {300, 170}, "shape:cloud", {1, 1, 1, 0.85f});
    Add("Hill", {-500, -500}, {1400, 400}, "shape:circle", {0.5f, 0.8f, 0.4f, 1});
    Add("Hill", {600, -520}, {1600, 420}, "shape:circle", {0.45f, 0.75f, 0.35f, 1});
    GameObject* title = Add("Title", {0, 420}, {700, 160}, "shape:rounded_panel?radius=80&border=10&border_color=#F06070");
    AddText("pipwick", title, 96);
    Add("Monkey", {-260, 420}, {110, 110}, "emoji:1F435");
    Add("Balloon", {260, 420}, {110, 110}, "emoji:1F388");
    const char* icons[] = {"emoji:0033-FE0F-20E3", "emoji:2696-FE0F", "emoji:1F524", "emoji:1F9EE", "emoji:1F9E9"};
    const char* labels[] = {"123", "Compare", "ABC", "Count", "Match"};
    const Color colours[] = {{1, 0.35f, 0.35f, 1}, {1, 0.55f, 0.25f, 1}, {0.35f, 0.8f, 0.3f, 1}, {0.25f, 0.6f, 0.9f, 1}, {0.6f, 0.35f, 0.9f, 1}};
    for (int i = 0; i < 5; ++i) {
      Vec2 at{-760.f + 380 * i, 60.f - 80 * (i % 2)};
      Add("String", at + Vec2{0, -260}, {40, 220}, "shape:balloon_string?w=40&h=220", {0.3f, 0.3f, 0.35f, 1});
      GameObject* balloon = Add("Balloon", at, {250, 300}, "shape:circle", colours[i]);
      balloons_.push_back(balloon);
      Add("Shine", {-70, 70}, {60, 90}, "shape:circle", {1, 1, 1, 0.4f}, balloon);
      Add("Icon", {0, 30}, {130, 130}, icons[i], {1, 1, 1, 1}, balloon);
      AddText(labels[i], Add("Label", {0, -80}, {220, 70}, nullptr, {0, 0, 0, 0}, balloon), 48);
    }
    const char* buttons[] = {"emoji:1F6AA", "emoji:2699-FE0F", "emoji:1F381"};
    for (int i = 0; i < 3; ++i) {
      Vec2 at{i < 2 ? -850.f + 180 * i : 850.f, 440};
      GameObject* ring = Add("Button", at, {150, 150}, "shape:circle", {1, 1, 1, 1});
      Add("Face", {0, 0}, {130, 130}, "shape:circle", {0.9f, 0.3f, 0.3f, 1}, ring);
      Add("Icon", {0, 0}, {90, 90}, buttons[i], {1, 1, 1, 1}, ring);
    }
    for (int i = 0; i < 4; ++i) Add("Star", {-700.f + 466 * i, -380}, {70, 70}, "shape:star?color=#FFD54F");
    engine_->RunFrames(1);
  }

  Engine& engine() { return *engine_; }
  // Sways the balloons as the menu does, a little each frame.
  void Sway(int frame) {
    for (size_t i = 0; i < balloons_.size(); ++i)
      balloons_[i]->SetLocalEulerAngles({0, 0, 6 * std::sin(frame * 0.05f + static_cast<float>(i))});
  }

 private:
  GameObject* Add(const char* name, Vec2 at, Vec2 size, const char* sprite, Color color = {1, 1, 1, 1},
                  GameObject* parent = nullptr) {
    GameObject* o = engine_->CreateObject(name, parent ? parent : canvas_);
    o->AddComponent<RectTransform>()->sizeDelta = size;
    o->SetLocalPosition(Vec3(at));
    if (color.a > 0) {
      auto* image = o->AddComponent<Image>();
      image->color = color;
      if (sprite) image->sprite = Sprite::LoadAsset(sprite);
    }
    return o;
  }
  void AddText(const char* text, GameObject* on, int size) {
    GameObject* o = engine_->CreateObject("Text", on);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = {1, 0.4f, 0.45f, 1};
  }

  std::unique_ptr<Engine> engine_;
  GameObject* canvas_ = nullptr;
  std::vector<GameObject*> balloons_;
};

void BM_DrawMenuScene(benchmark::State& state) {
  MenuScene scene;
  OffscreenRenderer offscreen(kWidth, kHeight);
  // A whole swing first: every turn of the balloons rendered and cached.
  int frame = 0;
  for (; frame < 130; ++frame) {
    scene.Sway(frame);
    offscreen.Draw(scene.engine());
  }
  for (auto _ : state) {
    scene.Sway(++frame);
    offscreen.Draw(scene.engine());
    benchmark::ClobberMemory();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawMenuScene)->Unit(benchmark::kMillisecond);

// The game's own menu once its opening animation is over, with a store for its settings.
class MainMenu {
 public:
  explicit MainMenu(int width = kWidth, int height = kHeight)
      : data_(std::filesystem::temp_directory_path() / "pipwick_render_bench") {
    std::filesystem::create_directories(data_);
    PrefsStore::Install(std::make_unique<PrefsStore>(data_ / "prefs.db"));
    engine_ = MakeEngine(PIPWICK_CONTENT_DIR, width, height);
    engine_->LoadSceneNow("Main");
    engine_->RunSeconds(12);
  }
  ~MainMenu() {
    engine_.reset();
    PrefsStore::Install(nullptr);
    std::filesystem::remove_all(data_);
  }
  // False, with the benchmark skipped, when the content is not there.
  static bool Exists(benchmark::State& state) {
    if (std::filesystem::exists(std::filesystem::path(PIPWICK_CONTENT_DIR) / "scenes" / "Main.json")) return true;
    state.SkipWithError("content/scenes/Main.json is missing");
    return false;
  }
  Engine& engine() { return *engine_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<Engine> engine_;
};

// The menu's first frame: every picture rendered and uploaded.
void BM_DrawMainMenuFirstFrame(benchmark::State& state) {
  if (!MainMenu::Exists(state)) return;
  MainMenu menu;
  for (auto _ : state) {
    state.PauseTiming();
    auto offscreen = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
    state.ResumeTiming();
    offscreen->Draw(menu.engine());
    benchmark::ClobberMemory();
    state.PauseTiming();
    offscreen.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DrawMainMenuFirstFrame)->Unit(benchmark::kMillisecond);

// The menu animating as it does; the engine's frames are not timed, only the drawing.
void BM_DrawMainMenu(benchmark::State& state) {
  if (!MainMenu::Exists(state)) return;
  MainMenu menu;
  Engine& engine = menu.engine();
  OffscreenRenderer offscreen(kWidth, kHeight);
  // Five seconds of the menu first, so that the turns and sizes of its animations are
  // rendered and cached as they are while a child looks at it.
  for (int i = 0; i < 300; ++i) {
    engine.Tick();
    offscreen.Draw(engine);
  }
  for (auto _ : state) {
    state.PauseTiming();
    engine.Tick();
    state.ResumeTiming();
    offscreen.Draw(engine);
    benchmark::ClobberMemory();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawMainMenu)->Unit(benchmark::kMillisecond);

// The engine's frame of the idle menu, without drawing: the cost of a frame in which nobody
// touches anything.
void BM_MainMenuIdleFrame(benchmark::State& state) {
  if (!MainMenu::Exists(state)) return;
  MainMenu menu;
  Engine& engine = menu.engine();
  for (auto _ : state) engine.Tick();
}
BENCHMARK(BM_MainMenuIdleFrame)->Unit(benchmark::kMicrosecond);

// The walk over the idle menu and the recording of its draws, as in a window where a frame like
// the one before is neither drawn nor presented: the frame unchanged (first argument 0) or the
// engine ticked before each (1; its ticks are not timed, and only what moved is drawn); into a
// surface in memory (second argument 0) or into the surface of a window of SDL's dummy video
// driver (1), where copies are written into the window's pixels as in the game; at 1280 x 720
// (third argument 0), 1280 x 800 (1) or 1920 x 1080 (2). "pixels" counts the pixels drawn
// again per frame.
void BM_RecordMainMenuIdleFrame(benchmark::State& state) {
  if (!MainMenu::Exists(state)) return;
  constexpr int kSizes[3][2] = {{1280, 720}, {1280, 800}, {1920, 1080}};
  const int width = kSizes[state.range(2)][0], height = kSizes[state.range(2)][1];
  MainMenu menu(width, height);
  Engine& engine = menu.engine();
  const bool tick = state.range(0) != 0, inWindow = state.range(1) != 0;
  SurfacePtr surface;
  WindowPtr window;
  RendererPtr renderer;
  if (inWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
    window.reset(SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN));
    if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  } else {
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
  }
  if (!renderer) return state.SkipWithError(SDL_GetError());
  auto scene = std::make_unique<SceneRenderer>(renderer.get());
  // Five seconds of the menu first: its pictures made, its still layers cached.
  for (int i = 0; i < 300; ++i) {
    engine.Tick();
    scene->Draw(engine, width, height, SceneRenderer::Redraw::IfChanged);
  }
  int drawn = 0;
  double pixels = 0, parts = 0;
  for (auto _ : state) {
    if (tick) {
      state.PauseTiming();
      engine.Tick();
      state.ResumeTiming();
    }
    if (scene->Draw(engine, width, height, SceneRenderer::Redraw::IfChanged)) {
      ++drawn;
      if (scene->damage().empty()) pixels += static_cast<double>(width) * height;
      for (const SDL_Rect& part : scene->damage()) pixels += static_cast<double>(part.w) * part.h;
      parts += static_cast<double>(scene->damage().size());
    }
    SDL_RenderFlush(renderer.get());
    benchmark::ClobberMemory();
  }
  state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
  state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
  state.counters["parts"] = benchmark::Counter(parts, benchmark::Counter::kAvgIterations);
  scene.reset();  // its textures belong to the renderer
  renderer.reset();
  if (inWindow) {
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}
BENCHMARK(BM_RecordMainMenuIdleFrame)
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({1, 1, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pw
