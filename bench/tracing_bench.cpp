// One tracing frame on the largest word: the finger moved, the stroke's fill computed and the
// ink drawn, with the software renderer at 1920 x 1080: into a surface in memory, drawn whole
// (argument 0), or into a window of SDL's dummy video driver as in the game, only where the
// frame changed (1). "pixels" counts the pixels drawn per frame. BM_TracingEngineFrame is the
// same frame's engine work alone, with nothing drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "platform/backend/headless/headless_backend.h"
#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/core/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "tracing/game_manager.h"
#include "tracing/game_play.h"
#include "tracing/path.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"

namespace pw {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kFish = 20;  // the word of the most strokes (10)

// A polyline of screen points, measured once so that a frame's point costs no allocation.
class Route {
 public:
  explicit Route(std::vector<Vec2> points) : points_(std::move(points)), at_{0} {
    for (size_t i = 1; i < points_.size(); ++i) {
      Vec2 d = points_[i] - points_[i - 1];
      at_.push_back(at_.back() + std::sqrt(Vec2::Dot(d, d)));
    }
  }
  Vec2 front() const { return points_.front(); }
  // The point a share of the way along.
  Vec2 Along(float share) const {
    float want = at_.back() * share;
    for (size_t i = 1; i < points_.size(); ++i)
      if (at_[i] >= want) {
        float span = at_[i] - at_[i - 1];
        return points_[i - 1] + (points_[i] - points_[i - 1]) * (span > 0 ? (want - at_[i - 1]) / span : 0);
      }
    return points_.back();
  }

 private:
  std::vector<Vec2> points_;
  std::vector<float> at_;
};

// The finger's share of the way along the stroke in a frame: back and forth over its first
// 80 %, so that it never completes.
float ShareAt(int frame) { return 0.8f * std::fabs(static_cast<float>(frame % 120 - 60)) / 60; }

// The largest word's tracing scene past its intro, with the finger down at the start of its
// first stroke; a prefs store of its own for as long as it lives.
class TracingScene {
 public:
  TracingScene() : data_(std::filesystem::temp_directory_path() / "pipwick_tracing_bench") {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    PrefsStore::Install(std::make_unique<PrefsStore>(data_ / "prefs.db"));
    EngineOptions o;
    o.contentDir = PIPWICK_CONTENT_DIR;
    o.assetDir = PIPWICK_ASSET_DIR;
    engine = std::make_unique<Engine>(o, std::make_unique<HeadlessBackend>(HeadlessOptions{kWidth, kHeight, 160}));
    game::CommandLine choice;
    choice.traceCatalogue = "words";
    choice.traceEntry = kFish;
    game::ApplyTraceChoice(choice);
    engine->LoadSceneNow("Game");
    engine->RunSeconds(0.1);
    // Past the intro, which zooms the shape in before it can be traced.
    for (int frame = 0; frame < 600 && !engine->FindObjectOfType<game::GamePlay>()->FirstTime; ++frame) engine->Tick();
    controller = game::GameManager::instance.get();
    route = std::make_unique<Route>(controller->CurrentStrokeOnScreen());
    engine->input().SetPointer(route->front(), true);
    engine->Tick();
    ink = controller->shape->paths[0]->FillImage();
  }
  ~TracingScene() {
    engine.reset();
    PrefsStore::Install(nullptr);
    std::filesystem::remove_all(data_);
  }
  TracingScene(const TracingScene&) = delete;
  TracingScene& operator=(const TracingScene&) = delete;

  // One frame with the finger a share of the way along the stroke.
  void Frame(float share) {
    engine->input().SetPointer(route->Along(share), true);
    engine->Tick();
  }
  // Whether the ink stood where the finger's share says in every frame measured.
  bool InkFollowed(float largestLag) const { return controller->path && InkPerShare() > 0 && largestLag <= 0.01f; }
  // The ink of the stroke (an arc) grows with the share of its way the finger has come.
  float InkPerShare() const { return warmInk_ / 0.8f; }
  float Lag(float share) const { return std::fabs(ink->fillAmount - InkPerShare() * share); }
  // Every picture made once before timing; the ink at 80 % noted for the lag.
  template <class Draw>
  void WarmUp(Draw draw) {
    for (int i = 0; i <= 60; ++i) {
      Frame(0.8f * static_cast<float>(i) / 60);
      draw();
    }
    warmInk_ = ink->fillAmount;
  }

  std::unique_ptr<Engine> engine;
  game::GameManager* controller = nullptr;
  std::unique_ptr<Route> route;
  Image* ink = nullptr;

 private:
  std::filesystem::path data_;
  float warmInk_ = 0;
};

void BM_TracingFrame(benchmark::State& state) {
  {
    TracingScene scene;
    Engine& engine = *scene.engine;
    const bool inWindow = state.range(0) != 0;
    std::unique_ptr<OffscreenRenderer> offscreen;
    WindowPtr window;
    RendererPtr renderer;
    std::unique_ptr<SceneRenderer> painter;
    if (inWindow) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
      window.reset(SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN));
      if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
      if (!renderer) return state.SkipWithError(SDL_GetError());
      painter = std::make_unique<SceneRenderer>(renderer.get());
    } else {
      offscreen = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
    }
    double pixels = 0, parts = 0;
    auto draw = [&] {
      if (!inWindow) {
        offscreen->Draw(engine);
        pixels += static_cast<double>(kWidth) * kHeight;
        return;
      }
      if (!painter->Draw(engine, kWidth, kHeight, SceneRenderer::Redraw::IfChanged)) return;
      SDL_RenderFlush(renderer.get());
      if (painter->damage().empty()) pixels += static_cast<double>(kWidth) * kHeight;
      for (const SDL_Rect& part : painter->damage()) pixels += static_cast<double>(part.w) * part.h;
      parts += static_cast<double>(painter->damage().size());
    };
    scene.WarmUp(draw);
    pixels = parts = 0;
    int frame = 0;
    float largestLag = 0;
    for (auto _ : state) {
      float share = ShareAt(frame++);
      scene.Frame(share);
      draw();
      benchmark::ClobberMemory();
      largestLag = std::max(largestLag, scene.Lag(share));
    }
    if (!scene.InkFollowed(largestLag)) state.SkipWithError("the ink did not follow the finger in its frame");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    state.counters["parts"] = benchmark::Counter(parts, benchmark::Counter::kAvgIterations);
    painter.reset();  // its textures belong to the renderer
    renderer.reset();
    if (window) {
      window.reset();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
}
BENCHMARK(BM_TracingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TracingEngineFrame(benchmark::State& state) {
  TracingScene scene;
  scene.WarmUp([] {});
  int frame = 0;
  float largestLag = 0;
  for (auto _ : state) {
    float share = ShareAt(frame++);
    scene.Frame(share);
    benchmark::ClobberMemory();
    largestLag = std::max(largestLag, scene.Lag(share));
  }
  if (!scene.InkFollowed(largestLag)) state.SkipWithError("the ink did not follow the finger in its frame");
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TracingEngineFrame)->Unit(benchmark::kMicrosecond);


}  // namespace
}  // namespace pw
