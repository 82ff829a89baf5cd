#pragma once
// The opening of a quiz scene whose pieces come in as its flags choose (house, fan, wood,
// board, a level's panel), then the mascot (piece 6) walks in, pieces 7 and 8 are shown and
// the mascot waves. With Menu.Once set (a restarted game) everything is placed at once and the
// mascot waves; once played, it sets Menu.Once.
#include "app/opening_sequence_base.h"

namespace pw::game {

class OpenSequence4 : public OpeningSequenceBase {
 public:
  float MonkeyX = -7;           // where a mascot without a holder ends its walk
  Ref<GameObject> ConceptPnl;   // optional: a level's panel, put in place at the end
  bool Board = true, House = true, Fan = true, wood = true;
  bool Level3 = false;          // ConceptPnl slides in before the mascot
  bool HH = false;              // not read

  void Start() override;
  Routine StartSequence();

 private:
  void PlaceAll() const;
};

}  // namespace pw::game
