#pragma once
// An opening that always plays: up to six pieces of scenery as its flags choose, the mascot
// (piece 6) walking in, the game's panel (Concept) and piece 8 shown, piece 9 put in place for
// the device (35 to the right on a tablet), and a wave. Clears Menu.Once as it starts and sets
// it once played.
#include "app/opening_sequence_base.h"

namespace pw::game {

class OpenSequence5 : public OpeningSequenceBase {
 public:
  float monkeyX = -8.19f;      // where a mascot without a holder ends its walk
  bool Testing = false;        // not read
  Ref<GameObject> Concept;     // the game's panel, shown once the mascot stands
  bool Stone = false;          // piece 4 slides in
  bool board = true;           // piece 5 comes down
  bool board2 = false;         // ... without its swish
  bool P = false;              // piece 3 comes down without its swish

  void Start() override;
  Routine StartSequence();
};

}  // namespace pw::game
