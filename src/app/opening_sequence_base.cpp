#include "app/opening_sequence_base.h"

#include "app/settings.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/core/game_object.h"

namespace pw::game {

namespace {
// Where a mascot without a holder ends its walk (its x is the sequence's).
constexpr float kWalkedInY = -4.71f, kWalkedInZ = -1.663f;
constexpr Vec3 kFacingTheChild{0, -180, 0};
}  // namespace

void OpeningSequenceBase::Swish() const {
  if (settings::SoundOn()) Source->PlayOneShot(SwishSound);
}

void OpeningSequenceBase::Up(int k, float seconds) const {
  Tween::MoveLocalY(&Piece(k), Piece(k).localPosition().y + time[k], seconds);
}
void OpeningSequenceBase::Down(int k, float seconds) const {
  Tween::MoveLocalY(&Piece(k), Piece(k).localPosition().y - time[k], seconds);
}
void OpeningSequenceBase::Right(int k, float seconds) const {
  Tween::MoveLocalX(&Piece(k), Piece(k).localPosition().x + time[k], seconds);
}
void OpeningSequenceBase::Left(int k, float seconds) const {
  Tween::MoveLocalX(&Piece(k), Piece(k).localPosition().x - time[k], seconds);
}
void OpeningSequenceBase::ToX(int k, float seconds) const { Tween::MoveLocalX(&Piece(k), time[k], seconds); }
void OpeningSequenceBase::ToY(int k, float seconds) const { Tween::MoveLocalY(&Piece(k), time[k], seconds); }

void OpeningSequenceBase::StartWalkIn(int k, float monkeyX) const {
  Fire(k, "Walk");
  if (MonkeyParent)
    Tween::MoveLocal(MonkeyParent.get(), {0, 0, 0}, kWalkSeconds);
  else
    Tween::MoveLocal(&Piece(k), {monkeyX, kWalkedInY, kWalkedInZ}, kWalkSeconds);
}

void OpeningSequenceBase::PlaceWalkedIn(int k, float monkeyX) const {
  if (MonkeyParent)
    MonkeyParent->SetLocalPosition({0, 0, 0});
  else
    Piece(k).SetLocalPosition({monkeyX, kWalkedInY, kWalkedInZ});
}

void OpeningSequenceBase::StartTurn(int k) const { Tween::RotateLocal(&Piece(k), kFacingTheChild, kTurnSeconds); }

void OpeningSequenceBase::PlaceTurned(int k) const { Piece(k).SetLocalEulerAngles(kFacingTheChild); }

void OpeningSequenceBase::Fire(int k, const std::string& trigger) const {
  if (auto* animator = Piece(k).GetComponent<Animator>()) animator->SetTrigger(trigger);
}

}  // namespace pw::game
