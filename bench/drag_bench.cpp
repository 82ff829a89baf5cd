// A frame of dragging among many bodies and targets: the physics step with its contacts, the
// casts, the target list and the hover messages to the targets' scripts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "drag/fetchling.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/camera.h"

namespace pw {
namespace {

using Marrowfield::Fetchling::Fetchling;

// What a target's script does with the hover messages: next to nothing.
class HoverSink : public Component {
 public:
  int heard = 0;
  void OnHoverEnter() { ++heard; }
  void OnHoverStay() { ++heard; }
  void OnHoverExit() { ++heard; }
};
PW_SCRIPT(HoverSink, OnHoverEnter, OnHoverStay, OnHoverExit)

// N trigger targets in a square grid (1.5 units apart) and N dynamic bodies between them; one
// object dragged in a circle over them, finding targets by its trigger contacts and by four
// rays of 3 units, with every hover message on.
struct DragField {
  std::unique_ptr<Engine> engine;
  Fetchling* dragged = nullptr;
  int frame = 0;
  float radius;

  explicit DragField(int n) {
    EngineOptions o;
    engine = std::make_unique<Engine>(o, std::make_unique<HeadlessBackend>());
    GameObject* camera = engine->CreateObject("Camera");
    camera->tag = "MainCamera";
    camera->SetLocalPosition({0, 0, -10});
    // The whole field in view, so the pointer reaches every part of it.
    int side = static_cast<int>(std::ceil(std::sqrt(n)));
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = side * 0.8f + 2;
    radius = side * 0.5f;
    for (int i = 0; i < n; ++i) {
      float x = (i % side - side / 2.f) * 1.5f, y = (i / side - side / 2.f) * 1.5f;
      GameObject* t = engine->CreateObject("Target" + std::to_string(i));
      t->SetLocalPosition({x, y, 0});
      auto* box = t->AddComponent<BoxCollider2D>();
      box->size = {0.8f, 0.8f};
      box->isTrigger = true;
      t->AddComponent<HoverSink>();
      GameObject* b = engine->CreateObject("Body" + std::to_string(i));
      b->SetLocalPosition({x + 0.75f, y + 0.75f, 0});
      b->AddComponent<CircleCollider2D>()->radius = 0.2f;
      b->AddComponent<Rigidbody2D>()->gravityScale = 0;
    }
    GameObject* d = engine->CreateObject("Dragged");
    d->AddComponent<BoxCollider2D>()->size = {1, 1};
    auto* body = d->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    dragged = d->AddComponent<Fetchling>();
    dragged->UseDragThreshold = false;
    dragged->TargetCasting = true;
    dragged->CastCardinal = true;
    dragged->LimitDistance = true;
    dragged->TargetDistance = 3;
    dragged->FilterTargets = true;
    dragged->ByName = true;
    dragged->ValidNames = {"Target"};
    dragged->UseNameWildcard = true;
    dragged->SendHoverEnter = dragged->SendHoverStay = dragged->SendHoverExit = true;
    dragged->SendDrop = false;
    engine->Tick();
    Pointer(true);  // pressed on the dragged object at the centre
    engine->Tick();
  }

  // The pointer on its circle at this frame (a turn every ten seconds).
  void Pointer(bool pressed) {
    const Camera& cam = *Camera::main();
    float a = frame * 0.0105f;
    Vec3 world = frame == 0 ? Vec3{} : Vec3{radius * std::cos(a), radius * std::sin(a), 0};
    Vec3 screen = cam.WorldToScreenPoint(world);
    engine->input().SetPointer(screen.xy(), pressed);
  }

  void Frame() {
    ++frame;
    Pointer(true);
    engine->Tick();
  }
};

void BM_DragFrame(benchmark::State& state) {
  DragField field(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) field.Frame();  // the bodies settle, the drag is under way
  double targets = 0;
  for (auto _ : state) {
    field.Frame();
    targets += field.dragged->targetCount();
  }
  state.counters["targets"] = benchmark::Counter(targets, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pw
