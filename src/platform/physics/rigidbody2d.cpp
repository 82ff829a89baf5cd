/*
 * Ties the component to its body: enabling registers it with the current physics state, disabling
 * or destroying removes it through link_. MovePosition only records a target, which the next step
 * turns into a velocity.
 */
#include "platform/core/game_object.h"
#include "platform/physics/internal/physics_state.h"

namespace pw {

PW_SCRIPT(Rigidbody2D, bodyType, gravityScale, sleepMode, simulated, freezeRotation)

Rigidbody2D::~Rigidbody2D() {
  if (link_) link_->owner->Remove(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsState* state = PhysicsState::Current()) state->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (link_) link_->owner->Remove(*this);
}

void Rigidbody2D::MovePosition(Vec2 target) {
  if (!link_) return;
  link_->moving = true;
  link_->moveTarget = target;
}

Vec2 Rigidbody2D::position() const {
  if (link_ && link_->body->IsEnabled()) return ToVec2(link_->body->GetPosition());
  return gameObject().position().xy();
}

}  // namespace pw
