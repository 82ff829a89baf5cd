// The engine's frame, scene loading and cloning costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/scene/scene_file.h"
#include "platform/animation/tween.h"
#include "platform/ui/ui.h"

namespace pw {
namespace {

// A typical small script: a little state and a little work every frame.
class Spinner : public Component {
 public:
  float speed = 1;
  Ref<GameObject> buddy;
  float angle = 0;
  void Update() override { angle += speed * 0.016f; }
  Routine Idle() {
    for (;;) co_await Wait(100);
  }
};
PW_SCRIPT(Spinner, speed, buddy)

std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& content = {}) {
  EngineOptions o;
  o.contentDir = content.string();
  return std::make_unique<Engine>(o, std::make_unique<HeadlessBackend>());
}

// The growth sizes: costs that grow faster than the work show between them.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000); }

// N objects in groups of ten, a script each; a tenth of them tweening, a twentieth with a
// waiting routine.
struct Populated {
  std::unique_ptr<Engine> engine = MakeEngine();
  std::vector<GameObject*> objects;

  explicit Populated(int n) {
    GameObject* parent = nullptr;
    for (int i = 0; i < n; ++i) {
      if (i % 10 == 0) parent = engine->CreateObject("Group" + std::to_string(i));
      GameObject* o = engine->CreateObject('O' + std::to_string(i), parent);
      auto* s = o->AddComponent<Spinner>();
      if (i % 20 == 0) s->StartRoutine(s->Idle());
      objects.push_back(o);
    }
    engine->Tick();
    KeepTweening();
  }
  void KeepTweening() {
    for (size_t i = 0; i < objects.size(); i += 10) {
      GameObject* o = objects[i];
      if (!Tween::IsTweening(o)) Tween::MoveLocal(o, {static_cast<float>(i), 100, 0}, 1000.f);
    }
  }
};

void BM_Frame(benchmark::State& state) {
  Populated scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.engine->Tick();
    scene.KeepTweening();
  }
  state.counters["tweens"] = static_cast<double>(scene.engine->tweens().count());
  state.counters["routines"] = static_cast<double>(scene.engine->routines().routineCount());
}
BENCHMARK(BM_Frame)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Destroying every object of a populated scene, one group at a time.
void BM_Teardown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Populated scene(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    for (size_t i = 0; i < scene.objects.size(); i += 10) scene.engine->DestroyImmediate(scene.objects[i]->parent());
  }
}
BENCHMARK(BM_Teardown)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);

nlohmann::json ObjectJson(int i, int children) {
  nlohmann::json o = {{"name", 'O' + std::to_string(i)},
                      {"position", {i, i * 2, 0}},
                      {"components", {{{"type", "Spinner"}, {"speed", 1.5}}}}};
  for (int c = 0; c < children; ++c) o["children"].push_back(ObjectJson(i * 100 + c, 0));
  return o;
}

void BM_LoadScene1000(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "pipwick-bench-content";
  std::filesystem::create_directories(dir / "scenes");
  nlohmann::json scene = {{"objects", nlohmann::json::array()}};
  for (int i = 0; i < 100; ++i) scene["objects"].push_back(ObjectJson(i, 9));  // 100 x (1 + 9)
  std::ofstream(dir / "scenes" / "big.json") << scene.dump();
  std::ofstream(dir / "build.json") << R"({"scenes": [{"index": 0, "name": "Big", "file": "scenes/big.json"}]})";
  auto engine = MakeEngine(dir);
  for (auto _ : state) engine->LoadSceneNow("Big");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

void BM_Clone200(benchmark::State& state) {
  auto engine = MakeEngine();
  GameObject* root = engine->CreateObject("Template");
  for (int i = 0; i < 199; ++i) {
    GameObject* o = engine->CreateObject('C' + std::to_string(i), i < 20 ? root : root->GetChild(i % 20));
    o->AddComponent<Spinner>()->buddy = root;
  }
  for (auto _ : state) {
    GameObject* copy = engine->Instantiate(*root);
    engine->DestroyImmediate(copy);
  }
}
BENCHMARK(BM_Clone200)->Unit(benchmark::kMicrosecond);

// Switching a hidden panel of N elements (ten rows of N/10 under an overlay canvas) on and off
// again: each frame's layout leaves the panel out while it is off, and it catches up as it
// comes on.
void BM_ShowPanel(benchmark::State& state) {
  auto engine = MakeEngine();
  GameObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* panel = engine->CreateObject("Panel", canvas);
  auto* stretched = panel->AddComponent<RectTransform>();
  stretched->anchorMin = {0, 0};
  stretched->anchorMax = {1, 1};
  GameObject* row = nullptr;
  for (int i = 0; i < state.range(0); ++i) {
    if (i % 10 == 0) {
      row = engine->CreateObject("Row", panel);
      row->AddComponent<RectTransform>();
    }
    engine->CreateObject("Cell", row)->AddComponent<RectTransform>()->anchorMin = {1, 1};
  }
  panel->SetActive(false);
  engine->Tick();
  for (auto _ : state) {
    panel->SetActive(true);
    panel->SetActive(false);
  }
}
BENCHMARK(BM_ShowPanel)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pw
