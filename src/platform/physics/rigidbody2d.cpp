#include "platform/core/game_object.h"
#include "platform/physics/internal/physics_state.h"

namespace pw {

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
  t.Field("bodyType", &Rigidbody2D::bodyType)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("sleepMode", &Rigidbody2D::sleepMode)
      .Field("simulated", &Rigidbody2D::simulated)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation);
}
PW_REGISTER(Rigidbody2D)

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
