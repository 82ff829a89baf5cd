#include "app/open_sequence.h"

namespace pw::game {

PW_SCRIPT(OpenSequence, Objects, time, SwishSound, Source, MonkeyX, MonkeyParent, StartSequence)
PW_REQUIRED(OpenSequence, Objects, SwishSound, Source)
PW_OPENING_PIECES(OpenSequence, 6)

void OpenSequence::Start() { StartRoutine("StartSequence"); }

Routine OpenSequence::StartSequence() {
  constexpr int kMascot = 5;
  co_await Wait(0.25);
  Up(0, 0.5f);
  co_await Wait(0.5);
  Swish();
  Right(1, 0.35f);
  Left(2, 0.35f);
  co_await Wait(0.35);
  Swish();
  Left(3, 0.25f);
  Right(4, 0.25f);
  co_await Wait(0.25);
  Swish();
  StartWalkIn(kMascot, MonkeyX);
  co_await Wait(kWalkSeconds);
  StartTurn(kMascot);
  co_await Wait(kIdleAfter);
  Fire(kMascot, "Idel");
  co_await Wait(0.25);
}

}  // namespace pw::game
