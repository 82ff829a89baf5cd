#pragma once
// A small drag scene for the drag engine's tests: a camera at the origin with 100 screen
// pixels per world unit (the screen's centre is world (0, 0)), draggable objects, targets that
// log the messages they receive, and the pointer moved in world units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drag/fetchling.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"

namespace pw::drag_test {

using Marrowfield::Fetchling::Fetchling;

// Logs the drag messages its object receives as "Object Message argument".
class MessageLog : public Component {
 public:
  static std::vector<std::string>& log();

  void OnHoverEnter(GameObject* o) { Add("OnHoverEnter", o); }
  void OnHoverStay(GameObject* o) { Add("OnHoverStay", o); }
  void OnHoverExit(GameObject* o) { Add("OnHoverExit", o); }
  void OnDrop(GameObject* o) { Add("OnDrop", o); }
  void OnDropNoTarget(Vec3 start);
  // Receivers of each kind of value a message can carry.
  void TakeDouble(double v);
  void TakeLong(std::int64_t v);
  void TakeInt(int v);
  void TakeFloat(float v);
  void TakeBool(bool v);
  void TakeString(std::string v);
  void TakeVector2(Vec2 v);
  void TakeVector3(Vec3 v);
  void TakeVector4(Marrowfield::Fetchling::Vector4 v);
  void TakeColor(Color v);
  void TakeRect(Rect v);
  void TakeBounds(Marrowfield::Fetchling::Bounds v);
  void TakeCurve(std::shared_ptr<Marrowfield::Fetchling::AnimationCurve> v);
  void TakeNothing();

  std::shared_ptr<Marrowfield::Fetchling::AnimationCurve> curve;  // the last curve received

 private:
  void Add(const std::string& what, GameObject* o) { Say(what + " " + (o ? o->name : "null")); }
  void Say(const std::string& what) { log().push_back(gameObject().name + " " + what); }
};

// Counts the physics steps.
class StepCounter : public Component {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class DragScene : public ::testing::Test {
 protected:
  void SetUp() override { Start(0.02); }
  void TearDown() override { MessageLog::log().clear(); }

  // A fresh engine with that physics step.
  void Start(double fixedDeltaTime);

  // A 1 x 1 kinematic box that drags (fields set before the first frame take effect at start).
  Fetchling* Draggable(const char* name, Vec3 position, Vec2 size = {1, 1});
  // A static 1 x 1 box (a trigger or not) that logs its messages.
  GameObject* Target(const char* name, Vec3 position, bool trigger = true, Vec2 size = {1, 1});

  static Vec2 ScreenOf(Vec2 world) { return {960 + 100 * world.x, 540 + 100 * world.y}; }
  // The pointer pressed at a world point for one frame.
  void Press(Vec2 world);
  // The pointer held at a world point for some frames (three: at least one physics step).
  void Hold(Vec2 world, int frames = 3);
  void Release(int frames = 1);
  // A whole drag: press at `from`, held at every point for three frames, released at the last.
  void DragThrough(Vec2 from, const std::vector<Vec2>& points);
  void Frames(int n) { engine->RunFrames(n); }

  // Log lines (errors included) that contain `text`, since the test began.
  int Logged(const std::string& text) const;
  static std::vector<std::string>& messages() { return MessageLog::log(); }
  static std::vector<std::string> Take() { return std::move(MessageLog::log()); }
  // The current targets of a drag, by name.
  static std::vector<std::string> TargetNames(const Fetchling& f);

  std::unique_ptr<Engine> engine;
  Vec2 pointer_{};
};

}  // namespace pw::drag_test
