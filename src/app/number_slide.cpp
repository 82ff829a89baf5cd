/*
 * Moves a strip one page per accepted step, with Value stopping at 0 and MaxValue. Update turns a
 * press and a release over the "Box" collider into a direction and calls the same two methods as
 * the arrow buttons. Swiped then blocks further swipes until the delayed SetSwipe clears it.
 */
#include "app/number_slide.h"

#include "platform/ui/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/animation/tween.h"

namespace pw::game {

PW_SCRIPT(NumberSlide, Content, distance, MaxValue, Value, Cam, NextPressed, PreviousPressed, SetSwipe)
PW_REQUIRED(NumberSlide, Content, Cam)

namespace {
constexpr float kPageSeconds = 0.5f;
// Outlasts the 0.5 s slide: MoveStrip aims from the strip's current x, so a swipe accepted
// mid-slide would stop between pages.
constexpr float kSwipeGuardSeconds = 0.55f;

// For a unit vector this means less than 30 degrees off horizontal: a drag of (-80, 30) becomes
// about (-0.94, 0.35) and passes.
bool Sideways(Vec2 swipe) { return swipe.y > -0.5f && swipe.y < 0.5f; }
}  // namespace

void NumberSlide::MoveStrip(float dx) {
  Swiped = true;
  Tween::MoveLocalX(Content.get(), Content->localPosition().x + dx, kPageSeconds);
  Invoke("SetSwipe", kSwipeGuardSeconds);
}

void NumberSlide::NextPressed() {
  if (Value < MaxValue) {
    ++Value;
    MoveStrip(-distance);
  } else {
    Value = MaxValue;
  }
}

void NumberSlide::PreviousPressed() {
  if (Value > 0) {
    --Value;
    MoveStrip(distance);
  } else {
    Value = 0;
  }
}

void NumberSlide::SetSwipe() { Swiped = false; }

RaycastHit2D NumberSlide::PickAt(Vec2 screenPoint) const {
  Vec3 world = Cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  return Physics2D::Raycast(world.xy(), {0, 0});
}

void NumberSlide::Update() {
  const Input& input = Engine::Get().input();
  if (input.GetMouseButtonDown(0)) {
    if (RaycastHit2D hit = PickAt(input.mousePosition())) {
      GameObject* picked = hit.gameObject();
      Debug::Log(picked->name);
      if (picked->tag == "Box") {
        Debug::Log("Inside : " + picked->name);
        firstPressPos = input.mousePosition();
      }
    }
  }
  if (input.GetMouseButtonUp(0)) {
    RaycastHit2D hit = PickAt(input.mousePosition());
    if (!hit || hit.gameObject()->tag != "Box") return;
    secondPressPos = input.mousePosition();
    currentSwipe = (secondPressPos - firstPressPos).Normalized();
    if (currentSwipe.x < 0 && Sideways(currentSwipe) && !Swiped) NextPressed();
    if (currentSwipe.x > 0 && Sideways(currentSwipe) && !Swiped) PreviousPressed();
  }
}

}  // namespace pw::game
