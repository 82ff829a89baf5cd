/*
 * Runs openings as data: the sequences put together lists of Step values from the helpers here,
 * and Play carries them out in order. The move helpers only start a tween, so a step's wait, not
 * the tween's length, decides when the next step begins. Objects and time are parallel lists
 * indexed by piece number.
 */
#include "app/opening_sequence_base.h"

#include <utility>

#include "app/settings.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"

namespace pw::game {

namespace {
// Where a mascot without a holder ends its walk (its x is the sequence's).
constexpr float kWalkedInY = -4.71f, kWalkedInZ = -1.663f;
constexpr Vec3 kFacingTheChild{0, -180, 0};
constexpr float kWalkSeconds = 1.5f, kTurnSeconds = 0.25f;
constexpr float kIdleAfter = 0.15f;  // from the start of the turn to "Idel"
}  // namespace

// Takes the list by value so that it lives in the coroutine's frame; a reference to the caller's
// list would dangle once StartSequence has returned.
Routine OpeningSequenceBase::Play(Steps steps) {
  for (const Step& step : steps) {
    if (step.act) step.act();
    // A wait of 0 does not suspend, so such a step runs straight on into the next.
    if (step.wait > 0) co_await Wait(step.wait);
    if (step.until) co_await Until(step.until);
  }
}

void OpeningSequenceBase::Append(Steps& steps, Steps more) {
  for (Step& step : more) steps.push_back(std::move(step));
}

OpeningSequenceBase::Steps OpeningSequenceBase::MascotWalksIn(int k, float monkeyX) const {
  return {{[this, k, monkeyX] {
             Fire(k, "Walk");
             // A holder moves to its own local origin, and monkeyX then plays no part.
             if (MonkeyParent)
               Tween::MoveLocal(MonkeyParent.get(), {0, 0, 0}, kWalkSeconds);
             else
               Tween::MoveLocal(&Piece(k), {monkeyX, kWalkedInY, kWalkedInZ}, kWalkSeconds);
           },
           kWalkSeconds},
          {[this, k] { Tween::RotateLocal(&Piece(k), kFacingTheChild, kTurnSeconds); }, kIdleAfter},
          {[this, k] { Fire(k, "Idel"); }, 0}};
}

OpeningSequenceBase::Steps OpeningSequenceBase::SceneryComesIn(bool withPiece6) const {
  return {{nullptr, 0.25f},
          {[this] { Up(0, 0.5f); }, 0.5f},
          {[this] {
             Swish();
             Right(1, 0.35f);
             Left(2, 0.35f);
           },
           0.35f},
          {[this, withPiece6] {
             Swish();
             Left(3, 0.25f);
             Right(4, 0.25f);
             // Still rising when the step's 0.25 seconds are over, so the sequence's next step
             // overlaps it.
             if (withPiece6) Up(6, 0.5f);
           },
           0.25f}};
}

void OpeningSequenceBase::Swish() const {
  if (settings::SoundOn()) Source->PlayOneShot(SwishSound);
}

void OpeningSequenceBase::Up(int k, float seconds) const {
  // Counts from where the piece stands when the step runs: with time[k] at 5, a piece at y = -3
  // ends at 2.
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

// Must match the targets in MascotWalksIn; change both together.
void OpeningSequenceBase::PlaceWalkedIn(int k, float monkeyX) const {
  if (MonkeyParent)
    MonkeyParent->SetLocalPosition({0, 0, 0});
  else
    Piece(k).SetLocalPosition({monkeyX, kWalkedInY, kWalkedInZ});
  Piece(k).SetLocalEulerAngles(kFacingTheChild);
}

void OpeningSequenceBase::Fire(int k, const std::string& trigger) const {
  if (auto* animator = Piece(k).GetComponent<Animator>()) animator->SetTrigger(trigger);
}

}  // namespace pw::game
