/*
 * Takes the one shape it is made for and refuses others. Hover messages light the hole; OnDrop
 * clears the light, then either refuses the shape or fills the hole, settles the shape and tells
 * the playground, whose next round calls Empty.
 */
#include "drag/playground/shape_hole.h"

#include "drag/playground/playground.h"
#include "drag/playground/shape_carry.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/collider2d.h"

namespace pw::game {

PW_SCRIPT(ShapeHole, fits, playground, highlight, OnHoverEnter, OnHoverExit, OnDrop, Empty)
PW_REQUIRED(ShapeHole, fits, playground)

void ShapeHole::Start() {
  // Light(false) puts this colour back, so it has to be read before the first highlight.
  if (auto* r = gameObject().GetComponent<SpriteRenderer>()) normal_ = r->color;
}

void ShapeHole::Light(bool on) {
  if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->color = on ? highlight : normal_;
}

void ShapeHole::OnHoverEnter() { Light(true); }
void ShapeHole::OnHoverExit() { Light(false); }

void ShapeHole::OnDrop(GameObject* shape) {
  Light(false);
  ShapeCarry* carry = shape ? shape->GetComponent<ShapeCarry>() : nullptr;
  if (!carry) return;
  if (filled_ || carry != fits.get()) {
    carry->Refuse();
    return;
  }
  // Must be set before Placed is called, which asks the holes whether they are filled.
  filled_ = true;
  // The hole takes no other shape while it is filled.
  if (auto* c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(false);
  carry->Settle(gameObject().position());
  playground->Placed();
}

void ShapeHole::Empty() {
  if (!filled_) return;
  filled_ = false;
  if (auto* c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(true);
  // Out with a hop to either side, so that the shapes land mixed up.
  float side = Random::Range(0, 2) == 0 ? -1.f : 1.f;
  // With side -1 and draws of 3 and 4 the velocity is (-3, 4): up and to the left.
  fits->Fall({side * Random::Range(2.f, 5.f), Random::Range(3.f, 6.f)});
}

}  // namespace pw::game
