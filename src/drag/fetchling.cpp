/*
 * Turns the platform's pointer, contact and physics callbacks into calls on the position or
 * rotation layer, by DragType. A press records where the pointer started, drag events act once the
 * threshold is passed, and a release ends a position drag. Moves and physics steps take turns
 * through two flags: a move sets _hasRunDrag, and the next FixedUpdate answers with _hasRunPhysics
 * and empties the target list, which contacts can then refill before the next move. Start must
 * find both components first, since the other callbacks do nothing until Ready() holds.
 */
#include "drag/fetchling.h"

#include <cmath>

#include "drag/fetchling_errors.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/camera.h"

namespace Marrowfield::Fetchling {

using pw::Vec2;

void Fetchling::Reflect(pw::TypeBuilder<Fetchling>& t) { Rotation::Declare(t); }
PW_SCRIPT(Fetchling, DragType, UseDragThreshold, DragThreshold, ThresholdSpace)

void Fetchling::Start() {
  _collider = gameObject().GetComponent<pw::Collider2D>();
  if (!_collider) Fail("This GameObject needs a Collider2D component!");
  _physicsBody = gameObject().GetComponent<pw::Rigidbody2D>();
  if (!_physicsBody) {
    _collider = nullptr;  // nothing is prepared for it
    Fail("This GameObject needs a Rigidbody2D component!");
  }
  if (Moves()) TargetStart();
}

void Fetchling::Update() {
  if (Ready() && Moves() && _isReturning) LerpReturn();
}

void Fetchling::FixedUpdate() {
  // _hasRunDrag starts true, so the first physics step already allows a move. Steps with no move
  // in between return here and leave the gathered targets in place.
  if (!Ready() || !Moves() || !_hasRunDrag) return;
  _hasRunPhysics = true;
  _hasRunDrag = false;
  if (UseTargets) _targetCount = 0;
}

void Fetchling::OnTriggerEnter2D(pw::Collider2D* other) {
  if (HearsContacts()) TargetOnOverlap(other);
}

void Fetchling::OnTriggerStay2D(pw::Collider2D* other) {
  if (HearsContacts() && TargetTriggers) TargetOnOverlap(other);
}

void Fetchling::OnCollisionEnter2D(const pw::Collision2D& collision) {
  if (HearsContacts()) TargetOnCollide(collision);
}

void Fetchling::OnCollisionStay2D(const pw::Collision2D& collision) {
  if (HearsContacts() && TargetCollisions) TargetOnCollide(collision);
}

void Fetchling::OnMouseDown() {
  if (!Ready()) return;
  // Must come before the threshold start is taken, which is this same point when ThresholdSpace is
  // World.
  _pointerPositionWorld = PointerWorldPosition();
  if (UseDragThreshold) {
    _thresholdPassed = false;
    _pointerThresholdStart = GetPointerThreshold();
  }
  if (!Moves()) return RotationOnPress();
  // Contacts from before the press (the object falling or pushed through a target) are no
  // targets of this drag; those that last are reported again at the next physics step.
  _pressed = true;
  _targetCount = 0;
  PositionOnPress();
}

void Fetchling::OnMouseDrag() {
  if (!Ready()) return;
  _pointerPositionWorld = PointerWorldPosition();
  if (!PassedDragThreshold()) return;
  if (!Moves()) return RotationOnDrag();
  if (!_hasRunPhysics) return;  // one move per physics step
  _hasRunPhysics = false;
  _hasRunDrag = true;
  PositionOnDrag();
}

void Fetchling::OnMouseUp() {
  if (!Ready() || !Moves()) return;
  _pressed = false;
  PositionOnRelease();
}

Vec2 Fetchling::GetPointerThreshold() const {
  Vec2 screen = pw::Engine::Get().input().mousePosition();
  switch (ThresholdSpace) {
    case Space::Screen: return screen;
    case Space::World: return _pointerPositionWorld.xy();
    case Space::Viewport: {
      const pw::Camera* camera = pw::Camera::main();
      if (!camera) Fail("The scene needs a main camera!");
      return camera->ScreenToViewportPoint({screen.x, screen.y, 0}).xy();
    }
  }
  Unsupported("Space", ThresholdSpace);
}

bool Fetchling::PassedDragThreshold() {
  _pointerThreshold = GetPointerThreshold();
  // Both axes must stay below the threshold to hold the drag back: with 20, an offset of (15, 15)
  // waits while (20, 0) starts it. Once passed it stays passed until the next press, so moving
  // back does not stop the drag.
  if (UseDragThreshold && !_thresholdPassed && std::fabs(_pointerThreshold.x - _pointerThresholdStart.x) < DragThreshold &&
      std::fabs(_pointerThreshold.y - _pointerThresholdStart.y) < DragThreshold)
    return false;
  _thresholdPassed = true;
  return true;
}

}  // namespace Marrowfield::Fetchling
