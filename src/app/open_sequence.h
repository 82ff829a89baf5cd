#pragma once
// The basic opening of a scene: the scenery slides into place piece by piece with a swish,
// then the mascot (piece 5) walks in and turns to face the child.
#include "app/opening_sequence_base.h"

namespace pw::game {

class OpenSequence : public OpeningSequenceBase {
 public:
  float MonkeyX = -7;  // where a mascot without a holder ends its walk
  // optional: the mascot walks in only once this is hidden (the menu's start screen, which
  // shows a mascot of its own)
  Ref<GameObject> WaitFor;

  void Start() override;
  Routine StartSequence();
};

}  // namespace pw::game
