#include "app/open_sequence4.h"

#include "app/menu.h"
#include "platform/animation/tween.h"
#include "platform/core/game_object.h"

namespace pw::game {

PW_SCRIPT(OpenSequence4, Objects, time, SwishSound, Source, MonkeyX, MonkeyParent, ConceptPnl, Board, House, Fan,
          wood, Level3, HH, StartSequence)
PW_REQUIRED(OpenSequence4, Objects, SwishSound, Source)
PW_OPENING_PIECES(OpenSequence4, 9)

namespace {
constexpr int kMascot = 6;
constexpr float kStep = 0.25f;
}  // namespace

void OpenSequence4::Start() { StartRoutine("StartSequence"); }

// The end state of the moves, without a tween.
void OpenSequence4::PlaceAll() const {
  auto place = [this](int k, auto set) {
    Vec3 p = Piece(k).localPosition();
    set(p);
    p.z = 0;
    Piece(k).SetLocalPosition(p);
  };
  place(0, [this](Vec3& p) { p.y += time[0]; });
  place(1, [this](Vec3& p) { p.y = time[1]; });
  for (int k = 2; k <= 4; ++k) place(k, [this, k](Vec3& p) { p.x = time[k]; });
  place(5, [this](Vec3& p) { p.y = time[5]; });
  PlaceWalkedIn(kMascot, MonkeyX);
  PlaceTurned(kMascot);
}

Routine OpenSequence4::StartSequence() {
  if (Menu::Once) {
    PlaceAll();
  } else {
    co_await Wait(0.25);
    Up(0, 0.5f);
    co_await Wait(0.5);
    Swish();
    ToY(1, kStep);
    co_await Wait(kStep);
    // The optional pieces, each followed by its swish.
    const std::pair<bool, void (OpeningSequenceBase::*)(int, float) const> steps[4] = {
        {House, &OpenSequence4::ToX}, {Fan, &OpenSequence4::ToX}, {wood, &OpenSequence4::ToX},
        {Board, &OpenSequence4::ToY}};
    for (int k = 2; k <= 5; ++k) {
      auto [on, move] = steps[k - 2];
      if (!on) continue;
      (this->*move)(k, kStep);
      co_await Wait(kStep);
      Swish();
    }
    if (Level3 && ConceptPnl) {
      Tween::MoveLocalX(ConceptPnl.get(), 0, kStep);
      co_await Wait(kStep);
      Swish();
    }
    StartWalkIn(kMascot, MonkeyX);
    co_await Wait(kWalkSeconds);
    StartTurn(kMascot);
    co_await Wait(kIdleAfter);
    Fire(kMascot, "Idel");
    Menu::Once = true;
  }
  Piece(7).SetActive(true);
  Piece(8).SetActive(true);
  if (ConceptPnl) ConceptPnl->SetLocalPosition({0, 0, 0});
  co_await Wait(0.75);
  Fire(kMascot, "Wave");
}

}  // namespace pw::game
