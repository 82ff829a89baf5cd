#pragma once
// An opening that always plays: three pieces of scenery, the mascot (piece 3) walking in, then
// the game's panel (Concept) and piece 4 shown and a wave. Clears Menu.Once as it starts and
// sets it once played.
#include <vector>

#include "app/opening_sequence_base.h"

namespace pw::game {

class OpenSequence3 : public OpeningSequenceBase {
 public:
  float MonkeyX = -7;          // where a mascot without a holder ends its walk
  std::vector<Vec3> Pos;       // optional, not read
  Ref<GameObject> Concept;     // the game's panel, shown once the mascot stands

  void Start() override;
  Routine StartSequence();
};

}  // namespace pw::game
