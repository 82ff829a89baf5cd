#include "app/open_sequence2.h"

#include "app/menu.h"

namespace pw::game {

PW_SCRIPT(OpenSequence2, Objects, time, SwishSound, Source, MonkeyX, MonkeyParent, StartSequence)
PW_REQUIRED(OpenSequence2, Objects, SwishSound, Source)
PW_OPENING_PIECES(OpenSequence2, 7)

void OpenSequence2::Start() { StartRoutine("StartSequence"); }

Routine OpenSequence2::StartSequence() {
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
  Up(6, 0.5f);
  co_await Wait(0.25);
  Swish();
  co_await Wait(0.25);
  if (Menu::LetterType == 2) co_return;  // a word needs the whole width
  Swish();
  StartWalkIn(kMascot, MonkeyX);
  co_await Wait(kWalkSeconds);
  StartTurn(kMascot);
  co_await Wait(kIdleAfter);
  Fire(kMascot, "Idel");
  co_await Wait(0.25);
}

}  // namespace pw::game
