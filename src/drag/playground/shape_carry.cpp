/*
 * Switches a shape's body between kinematic, while held or placed, and dynamic, while falling. A
 * press stops it, a drop without a fitting hole leads to Fall, and Settle glides it into its hole
 * and sets settled_, which Fall clears again when the hole is emptied.
 */
#include "drag/playground/shape_carry.h"

#include "drag/fetchling.h"
#include "drag/playground/playground.h"
#include "platform/animation/tween.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace pw::game {

PW_SCRIPT(ShapeCarry, OnDropNoTarget, Refuse, Settle)

void ShapeCarry::OnMouseDown() {
  if (settled_) return;
  // Held by the finger: neither gravity nor a push moves it, and it stands upright.
  if (auto* body = gameObject().GetComponent<Rigidbody2D>()) {
    body->bodyType = RigidbodyType2D::Kinematic;
    body->velocity = {};
    body->angularVelocity = 0;
  }
  Vec3 euler = gameObject().eulerAngles();
  gameObject().SetEulerAngles({euler.x, euler.y, 0});
  PlayOnPlayground("sfx/pop");
}

void ShapeCarry::OnDropNoTarget(Vec3) { Fall({}); }

void ShapeCarry::Refuse() {
  PlayOnPlayground("sfx/wrong");
  // Put off rather than done at once: of two holes under the shape, the first may refuse it and
  // the second then call Settle, and settled_ cancels the fall.
  Invoke([this] {
    if (!settled_) Fall({});
  }, 0);
}

void ShapeCarry::Settle(Vec3 holePosition) {
  settled_ = true;
  SetDraggable(false);
  PlayOnPlayground("sfx/correct");
  Vec3 at = gameObject().position();
  // Keeps the shape's own z, so its depth does not change. The body is still kinematic from the
  // press, so gravity does not pull against the glide.
  Tween::Move(&gameObject(), {holePosition.x, holePosition.y, at.z}, 0.25f).SetEase(Ease::EaseOutQuad);
}

void ShapeCarry::Fall(Vec2 velocity) {
  settled_ = false;
  SetDraggable(true);
  if (auto* body = gameObject().GetComponent<Rigidbody2D>()) {
    body->bodyType = RigidbodyType2D::Dynamic;
    body->velocity = velocity;
  }
}

void ShapeCarry::SetDraggable(bool on) {
  if (auto* drag = gameObject().GetComponent<Marrowfield::Fetchling::Fetchling>()) drag->SetEnabled(on);
  // A placed shape is part of the board: nothing lands on it.
  if (auto* c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(on);
}

}  // namespace pw::game
