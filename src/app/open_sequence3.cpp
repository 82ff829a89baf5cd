/*
 * Builds a fixed list of steps that take effect one after another inside the base's Play.
 * Menu::Once is shared with the rest of the game: it is false from the first step until the
 * walk-in is done, then true.
 */
#include "app/open_sequence3.h"

#include "app/menu.h"

namespace pw::game {

PW_SCRIPT(OpenSequence3, Objects, time, SwishSound, Source, MonkeyX, MonkeyParent, Pos, Concept, StartSequence)
PW_REQUIRED(OpenSequence3, Objects, SwishSound, Source, Concept)
PW_OPENING_PIECES(OpenSequence3, 6)

void OpenSequence3::Start() { StartRoutine("StartSequence"); }

Routine OpenSequence3::StartSequence() {
  constexpr int kMascot = 3;
  Steps steps = {{[this] {
                    // Hidden here so that the step after the walk-in can reveal it together with
                    // Concept.
                    Piece(4).SetActive(false);
                    Piece(5).SetLocalPosition({0, 0, 0});
                    Menu::Once = false;
                    Up(0, 0.5f);
                  },
                  0.5f},
                 {[this] {
                    Swish();
                    Up(1, 0.35f);
                  },
                  0.35f},
                 {[this] {
                    Swish();
                    Down(2, 0.35f);
                  },
                  0.35f},
                 {[this] { Swish(); }, 0}};
  Append(steps, MascotWalksIn(kMascot, MonkeyX));
  // Comes 0.15 seconds into the mascot's 0.25 second turn, because the walk-in's last wait is
  // shorter than the turn.
  steps.push_back({[this] {
                     Menu::Once = true;
                     Concept->SetActive(true);
                     Piece(4).SetActive(true);
                   },
                   1.25f});
  steps.push_back({[this] { Fire(kMascot, "Wave"); }, 0});
  return Play(std::move(steps));
}

}  // namespace pw::game
