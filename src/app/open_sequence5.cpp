/*
 * Puts together a list of steps from the scenery flags, adds the mascot's walk-in and the final
 * reveal, and hands it to the base's Play. The flags count only while the list is built; the
 * positions and distances are read as each step runs.
 */
#include "app/open_sequence5.h"

#include "app/device_checker.h"
#include "app/menu.h"

namespace pw::game {

PW_SCRIPT(OpenSequence5, Objects, time, SwishSound, Source, monkeyX, MonkeyParent, Testing, Concept, Stone, board,
          board2, P, StartSequence)
PW_REQUIRED(OpenSequence5, Objects, SwishSound, Source, Concept)
PW_OPENING_PIECES(OpenSequence5, 10)

void OpenSequence5::Start() { StartRoutine("StartSequence"); }

Routine OpenSequence5::StartSequence() {
  constexpr int kMascot = 6;
  constexpr float kGap = 0.25f;
  // Each piece moves with its swish (unless the flags leave the swish out), a quarter second apart.
  auto move = [this](void (OpeningSequenceBase::*way)(int, float) const, int k, float seconds, bool swish) {
    // The gap is shorter than the moves, so neighbours overlap: piece 0 rises for 0.5 seconds and
    // piece 1 sets off after 0.25.
    return Step{[this, way, k, seconds, swish] {
                  (this->*way)(k, seconds);
                  if (swish) Swish();
                },
                kGap};
  };
  Steps steps = {{[this] {
                    Piece(8).SetActive(false);
                    Piece(9).SetLocalPosition({0, 0, 0});
                    Menu::Once = false;
                  },
                  0.25f},
                 move(&OpenSequence5::Up, 0, 0.5f, true),
                 move(&OpenSequence5::Up, 1, 0.35f, true),
                 move(&OpenSequence5::Down, 2, 0.35f, true),
                 move(&OpenSequence5::Down, 3, 0.35f, !P)};
  // A piece left out adds no step, so the walk begins 0.25 seconds earlier for it.
  if (Stone) steps.push_back(move(&OpenSequence5::Right, 4, 0.35f, true));
  if (board) steps.push_back(move(&OpenSequence5::Down, 5, 0.35f, !board2));
  Append(steps, MascotWalksIn(kMascot, monkeyX));
  steps.push_back({[this] {
                     // Set only after the walk-in, so an opening broken off before this step
                     // leaves Menu::Once false.
                     Menu::Once = true;
                     Concept->SetActive(true);
                     Piece(8).SetActive(true);
                     Piece(9).SetLocalPosition({DeviceChecker::Tablet ? 35.f : 0.f, 0, 0});
                   },
                   1.25f});
  steps.push_back({[this] { Fire(kMascot, "Wave"); }, 0});
  return Play(std::move(steps));
}

}  // namespace pw::game
