/*
 * Manages the scene objects of one stroke: its markers, start collider and ink. SetNumbersStatus
 * makes the stroke current or not, AutoFill and Reset start routines that change the ink a little
 * each frame, and the Reset methods restore the start collider to differing degrees. They share
 * StartFirstPos, which FindStartCollider has to record before the collider is moved, since Reset
 * and Reset3 put it back there.
 */
#include "tracing/path.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tracing/detect_last_pos.h"
#include "tracing/game_manager.h"
#include "tracing/pos.h"
#include "tracing/shape.h"
#include "tracing/stroke_geometry.h"

namespace pw::game::Quillory {

PW_SCRIPT(Path, flip, completed, fillMethod, type, offset, completeOffset, firstNumber, secondNumber, autoFill,
          quarterRestriction, radialAngleOffset, StartCollider, StartFirstPos, shape, LastValue, tracedOne, corridor,
          SetNumbersStatus, SetNumbersVisibility, EnableStartCollider, DisableStartCollider, AutoFill, Reset,
          Reset2, Reset3, AutoFillRoutine, ReleaseRoutine)

namespace {

// Looks only one level down and returns the first match. The test is a plain function pointer, so
// a lambda passed here can't capture anything.
GameObject* DirectChild(const GameObject& parent, bool (*match)(const GameObject&)) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (match(*parent.GetChild(i))) return parent.GetChild(i);
  return nullptr;
}

// The point markers: children tagged "Number" of the child "Numbers".
template <class F>
void ForEachMarker(const GameObject& stroke, F f) {
  GameObject* numbers = DirectChild(stroke, [](const GameObject& o) { return o.name == "Numbers"; });
  if (!numbers) return;
  for (int i = 0; i < numbers->childCount(); ++i)
    if (numbers->GetChild(i)->tag == "Number") f(*numbers->GetChild(i));
}

}  // namespace

void Path::Awake() { shape = gameObject().GetComponentInParent<Shape>(); }

void Path::FindStartCollider() {
  int count = gameObject().childCount();
  // A collider already set is kept together with its StartFirstPos, so a repeated call can't
  // record a position the collider has since moved to.
  if (StartCollider || count < 4) return;
  // The start collider is known by its place, fourth from the end: child 2 of six. Adding or
  // reordering children of the stroke changes which object is picked.
  StartCollider = gameObject().GetChild(count - 4);
  StartFirstPos = StartCollider->localPosition();
}

void Path::Start() { FindStartCollider(); }

Image* Path::FillImage() const {
  GameObject* fill = DirectChild(gameObject(), [](const GameObject& o) { return o.tag == "Fill"; });
  return fill ? fill->GetComponent<Image>() : nullptr;
}

void Path::SetNumbersStatus(bool status) {
  GameManager* controller = GameManager::instance.get();
  // The current stroke is drawn above the others, so that its ink and its dots are never
  // hidden under a later stroke's.
  if (status) gameObject().SetAsLastSibling();
  // The whole body runs once per marker, collider switching and ResetToStart included, so a stroke
  // without markers keeps its collider as it was.
  ForEachMarker(gameObject(), [&](GameObject& marker) {
    float alpha = 1;
    // A stroke not yet traced shows its dots again after a slip or a reset hid them.
    if (!completed) marker.SetActive(true);
    auto* animator = marker.GetComponent<Animator>();
    if (status) {
      if (controller && firstNumber) controller->ResetToStart(firstNumber->position());
      EnableStartCollider();
      if (animator) animator->SetBool("Select", true);
    } else {
      // Without priority order, a stroke that is neither current nor completed keeps its collider
      // state and its full opacity; with it, the stroke is dimmed and can't be started until it is
      // made current.
      bool priority = shape && shape->enablePriorityOrder;
      if (priority || completed) DisableStartCollider();
      if (priority) {
        if (animator) animator->SetBool("Select", false);
        alpha = 0.3f;
      }
    }
    if (auto* image = marker.GetComponent<Image>()) image->color = {1, 1, 1, alpha};
  });
}

bool Path::WithinCorridor(Vec2 world) const {
  return corridor <= 0 || DistanceFromStroke(*this, world) <= corridor;
}

void Path::SetNumbersVisibility(bool visible) {
  ForEachMarker(gameObject(), [&](GameObject& marker) { marker.SetActive(visible); });
}

void Path::SetStartColliderEnabled(bool on) {
  GameObject* start = DirectChild(gameObject(), [](const GameObject& o) { return o.name == "Start"; });
  if (!start) return;
  if (auto* collider = start->GetComponent<Collider2D>()) collider->SetEnabled(on);
}

void Path::EnableStartCollider() { SetStartColliderEnabled(true); }
void Path::DisableStartCollider() { SetStartColliderEnabled(false); }

void Path::AutoFill() { StartRoutine("AutoFillRoutine"); }

Routine Path::AutoFillRoutine() {
  Image* ink = FillImage();
  if (!ink) co_return;
  while (ink->fillAmount < 1) {
    // An empty stroke fills in 34 frames (33 steps reach 0.99); the clamp makes the last step land
    // on exactly 1 and ends the loop.
    ink->fillAmount = std::min(1.f, ink->fillAmount + 0.03f);
    co_await NextFrame();  // a step a frame: the frame is longer than the 0.001 s pause
  }
}

Routine Path::ReleaseRoutine() {
  Image* ink = FillImage();
  if (!ink) co_return;
  while (ink->fillAmount > 0) {
    // Draining a full stroke takes about 50 frames, and the clamp stops it at 0. Like filling, its
    // pace follows the frame rate.
    ink->fillAmount = std::max(0.f, ink->fillAmount - 0.02f);
    co_await NextFrame();  // a step a frame: the frame is longer than the 0.005 s pause
  }
}

// Returns the stroke to its untraced state at once, except for the ink, which drains over the
// following frames. OutOfBound is static, so clearing it here affects every stroke. The markers
// stay hidden until SetNumbersStatus shows them again, which it does because completed is now
// false.
void Path::Reset() {
  LastValue = 0;
  DetectLastPos::OutOfBound = false;
  if (StartCollider) StartCollider->SetLocalPosition(StartFirstPos);
  // The attempt switched the start collider off; the child must be able to begin again.
  EnableStartCollider();
  SetNumbersVisibility(false);
  completed = false;
  if (auto* guard = gameObject().GetComponent<Pos>(); guard && guard->Linear) guard->ResetLinear();
  StartRoutine("ReleaseRoutine");
}

// The lightest reset: the start collider's box is switched on again where it stands, and ink,
// markers and completed are left alone. Looking the collider up first lets this work before Start
// has run.
void Path::Reset2() {
  FindStartCollider();
  if (!StartCollider) return;
  if (auto* box = StartCollider->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
}

// Like Reset2, but also moves the start collider back to its recorded position and the hand with
// it.
void Path::Reset3() {
  FindStartCollider();
  if (!StartCollider) return;
  StartCollider->SetLocalPosition(StartFirstPos);
  if (auto* box = StartCollider->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
  if (GameObject* hand = Engine::Get().FindWithTag("Hand")) {
    // Only x and y are taken from the start position; the hand keeps its own z and so its depth.
    hand->SetLocalPosition({StartFirstPos.x, StartFirstPos.y, hand->localPosition().z});
    Debug::Log("Reset33");
  }
}

}  // namespace pw::game::Quillory
