/*
 * Builds the small world the drag tests play in and drives a pointer through it. Start makes a
 * fresh engine with a main camera, Draggable and Target fill it, and Press, Hold and Release set
 * the pointer and run frames so that the engine sees each state. Messages sent to a MessageLog
 * become lines of text in one static list, which tests compare with the expected lines.
 */
#include "drag_fixture.h"

#include <sstream>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/reflection.h"
#include "platform/ui/camera.h"
#include "support/test_engine.h"

namespace pw::drag_test {

using Marrowfield::Fetchling::AnimationCurve;
using Marrowfield::Fetchling::Bounds;
using Marrowfield::Fetchling::Vector4;

PW_SCRIPT(MessageLog, OnHoverEnter, OnHoverStay, OnHoverExit, OnDrop, OnDropNoTarget, TakeDouble, TakeLong, TakeInt,
          TakeFloat, TakeBool, TakeString, TakeVector2, TakeVector3, TakeVector4, TakeColor, TakeRect, TakeBounds,
          TakeCurve, TakeNothing)

namespace {
// Joins the values with single spaces. It needs at least one value, since the last space is
// removed without a check. Seventeen digits keep a double exact but also show a float's rounding:
// 0.1f reads 0.10000000149011612.
template <class... T>
std::string Text(const T&... v) {
  std::ostringstream s;
  s.precision(17);
  ((s << v << ' '), ...);
  std::string t = s.str();
  t.pop_back();
  return t;
}
}  // namespace

std::vector<std::string>& MessageLog::log() {
  // One list for all receivers, so the order of messages between objects is kept and the lines
  // survive a new engine.
  static std::vector<std::string> lines;
  return lines;
}

void MessageLog::OnDropNoTarget(Vec3 p) { Say("OnDropNoTarget " + Text(p.x, p.y, p.z)); }
void MessageLog::TakeDouble(double v) { Say("double " + Text(v)); }
void MessageLog::TakeLong(std::int64_t v) { Say("long " + Text(v)); }
void MessageLog::TakeInt(int v) { Say("int " + Text(v)); }
void MessageLog::TakeFloat(float v) { Say("float " + Text(v)); }
void MessageLog::TakeBool(bool v) { Say(v ? "bool true" : "bool false"); }
void MessageLog::TakeString(std::string v) { Say("string " + v); }
void MessageLog::TakeVector2(Vec2 v) { Say("vector2 " + Text(v.x, v.y)); }
void MessageLog::TakeVector3(Vec3 v) { Say("vector3 " + Text(v.x, v.y, v.z)); }
void MessageLog::TakeVector4(Vector4 v) { Say("vector4 " + Text(v.x, v.y, v.z, v.w)); }
void MessageLog::TakeColor(Color v) { Say("color " + Text(v.r, v.g, v.b, v.a)); }
void MessageLog::TakeRect(Rect v) { Say("rect " + Text(v.x, v.y, v.width, v.height)); }
void MessageLog::TakeBounds(Bounds v) {
  Say("bounds " + Text(v.center.x, v.center.y, v.center.z, v.extents.x, v.extents.y, v.extents.z));
}
// Keeps the curve itself for tests to look at, and logs only its number of keys; a null curve
// reads "curve 0".
void MessageLog::TakeCurve(std::shared_ptr<AnimationCurve> v) {
  curve = v;
  Say("curve " + Text(v ? v->keys.size() : 0));
}
void MessageLog::TakeNothing() { Say("nothing"); }

void DragScene::Start(double fixedDeltaTime) {
  // The old engine is destroyed before the next one is built, so the two never exist together.
  engine.reset();
  EngineOptions o;
  o.contentDir = test::FixtureContent().string();
  o.assetDir = PIPWICK_ASSET_DIR;
  o.fixedDeltaTime = fixedDeltaTime;
  engine = std::make_unique<Engine>(o, std::make_unique<HeadlessBackend>());
  // Cleared after the engine is built, so Logged counts only what the test itself causes.
  Debug::Clear();
  GameObject* camera = engine->CreateObject("Camera");
  camera->tag = "MainCamera";
  camera->SetLocalPosition({0, 0, -10});
  camera->AddComponent<Camera>();
}

Fetchling* DragScene::Draggable(const char* name, Vec3 position, Vec2 size) {
  GameObject* o = engine->CreateObject(name);
  o->SetLocalPosition(position);
  o->AddComponent<BoxCollider2D>()->size = size;
  auto* body = o->AddComponent<Rigidbody2D>();
  // Moved by the script alone: forces and gravity do not carry a kinematic body away between
  // frames.
  body->bodyType = RigidbodyType2D::Kinematic;
  body->gravityScale = 0;
  return o->AddComponent<Fetchling>();
}

GameObject* DragScene::Target(const char* name, Vec3 position, bool trigger, Vec2 size) {
  GameObject* o = engine->CreateObject(name);
  o->SetLocalPosition(position);
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  o->AddComponent<MessageLog>();
  return o;
}

void DragScene::Press(Vec2 world) {
  if (engine->frameCount() == 0) engine->Tick();  // the scene starts before the first press
  pointer_ = world;
  engine->input().SetPointer(ScreenOf(world), true);
  engine->Tick();
}

void DragScene::Hold(Vec2 world, int frames) {
  pointer_ = world;
  for (int i = 0; i < frames; ++i) {
    engine->input().SetPointer(ScreenOf(world), true);
    engine->Tick();
  }
}

void DragScene::Release(int frames) {
  // Lifts the pointer where it was last pressed or held, so the release adds no movement. With 0
  // frames the engine has not yet seen it.
  engine->input().SetPointer(ScreenOf(pointer_), false);
  engine->RunFrames(frames);
}

void DragScene::DragThrough(Vec2 from, const std::vector<Vec2>& points) {
  Press(from);
  for (Vec2 p : points) Hold(p);
  Release();
}

// Counts entries that contain the text, so a test can give just part of a message; an entry
// containing it twice counts once.
int DragScene::Logged(const std::string& text) const {
  int n = 0;
  for (const LogEntry& e : Debug::Entries())
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

std::vector<std::string> DragScene::TargetNames(const Fetchling& f) {
  std::vector<std::string> names;
  // An empty target slot is written as "null", so the list keeps its length and order.
  for (int i = 0; i < f.targetCount(); ++i) names.push_back(f.Targets()[i] ? f.Targets()[i]->name : "null");
  return names;
}

}  // namespace pw::drag_test
