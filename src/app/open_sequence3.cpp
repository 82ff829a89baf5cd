#include "app/open_sequence3.h"

#include "app/menu.h"
#include "platform/core/game_object.h"

namespace pw::game {

PW_SCRIPT(OpenSequence3, Objects, time, SwishSound, Source, MonkeyX, MonkeyParent, Pos, Concept, StartSequence)
PW_REQUIRED(OpenSequence3, Objects, SwishSound, Source, Concept)
PW_OPENING_PIECES(OpenSequence3, 6)

void OpenSequence3::Start() { StartRoutine("StartSequence"); }

Routine OpenSequence3::StartSequence() {
  constexpr int kMascot = 3;
  Piece(4).SetActive(false);
  Piece(5).SetLocalPosition({0, 0, 0});
  Menu::Once = false;
  Up(0, 0.5f);
  co_await Wait(0.5);
  Swish();
  Up(1, 0.35f);
  co_await Wait(0.35);
  Swish();
  Down(2, 0.35f);
  co_await Wait(0.35);
  Swish();
  StartWalkIn(kMascot, MonkeyX);
  co_await Wait(kWalkSeconds);
  StartTurn(kMascot);
  co_await Wait(kIdleAfter);
  Fire(kMascot, "Idel");
  Menu::Once = true;
  Concept->SetActive(true);
  Piece(4).SetActive(true);
  co_await Wait(1.25);
  Fire(kMascot, "Wave");
}

}  // namespace pw::game
