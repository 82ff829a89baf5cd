/*
 * Brings six pieces of scenery in and, outside word levels, walks the mascot in after them, by
 * building a list of steps that the base's Play runs.
 */
#include "app/open_sequence2.h"

#include "app/menu.h"

namespace pw::game {

PW_SCRIPT(OpenSequence2, Objects, time, SwishSound, Source, MonkeyX, MonkeyParent, StartSequence)
PW_REQUIRED(OpenSequence2, Objects, SwishSound, Source)
PW_OPENING_PIECES(OpenSequence2, 7)

void OpenSequence2::Start() { StartRoutine("StartSequence"); }

Routine OpenSequence2::StartSequence() {
  constexpr int kMascot = 5;
  Steps steps = SceneryComesIn(true);
  steps.push_back({[this] { Swish(); }, 0.25f});
  if (Menu::LetterType != 2) {  // a word needs the whole width
    // Waits 0, so this swish sounds together with the start of the walk.
    steps.push_back({[this] { Swish(); }, 0});
    Append(steps, MascotWalksIn(kMascot, MonkeyX));
    steps.push_back({nullptr, 0.25f});
  }
  return Play(std::move(steps));
}

}  // namespace pw::game
