/*
 * Builds the opening as a list of steps for Play: scenery, a wait, the swish, the mascot and a
 * short pause.
 */
#include "app/open_sequence.h"

namespace pw::game {

PW_SCRIPT(OpenSequence, Objects, time, SwishSound, Source, MonkeyX, MonkeyParent, WaitFor, StartSequence)
PW_REQUIRED(OpenSequence, Objects, SwishSound, Source)
PW_OPENING_PIECES(OpenSequence, 6)

void OpenSequence::Start() { StartRoutine("StartSequence"); }

Routine OpenSequence::StartSequence() {
  constexpr int kMascot = 5;
  Steps steps = SceneryComesIn(false);
  // Holds the sequence while WaitFor is active; without a WaitFor the condition is true at once.
  steps.push_back({nullptr, 0, [this] { return !WaitFor || !WaitFor->activeInHierarchy(); }});
  steps.push_back({[this] { Swish(); }, 0});
  Append(steps, MascotWalksIn(kMascot, MonkeyX));
  steps.push_back({nullptr, 0.25f});
  return Play(std::move(steps));
}

}  // namespace pw::game
