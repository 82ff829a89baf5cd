#include "app/open_sequence5.h"

#include "app/device_checker.h"
#include "app/menu.h"
#include "platform/core/game_object.h"

namespace pw::game {

PW_SCRIPT(OpenSequence5, Objects, time, SwishSound, Source, monkeyX, MonkeyParent, Testing, Concept, Stone, board,
          board2, P, StartSequence)
PW_REQUIRED(OpenSequence5, Objects, SwishSound, Source, Concept)
PW_OPENING_PIECES(OpenSequence5, 10)

void OpenSequence5::Start() { StartRoutine("StartSequence"); }

Routine OpenSequence5::StartSequence() {
  constexpr int kMascot = 6;
  constexpr float kGap = 0.25f;
  Piece(8).SetActive(false);
  Piece(9).SetLocalPosition({0, 0, 0});
  Menu::Once = false;
  co_await Wait(0.25);
  Up(0, 0.5f);
  Swish();
  co_await Wait(kGap);
  Up(1, 0.35f);
  Swish();
  co_await Wait(kGap);
  Down(2, 0.35f);
  Swish();
  co_await Wait(kGap);
  Down(3, 0.35f);
  if (!P) Swish();
  co_await Wait(kGap);
  if (Stone) {
    Right(4, 0.35f);
    Swish();
    co_await Wait(kGap);
  }
  if (board) {
    Down(5, 0.35f);
    if (!board2) Swish();
    co_await Wait(kGap);
  }
  StartWalkIn(kMascot, monkeyX);
  co_await Wait(kWalkSeconds);
  StartTurn(kMascot);
  co_await Wait(kIdleAfter);
  Fire(kMascot, "Idel");
  Menu::Once = true;
  Concept->SetActive(true);
  Piece(8).SetActive(true);
  Piece(9).SetLocalPosition({DeviceChecker::Tablet ? 35.f : 0.f, 0, 0});
  co_await Wait(1.25);
  Fire(kMascot, "Wave");
}

}  // namespace pw::game
