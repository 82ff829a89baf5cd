#pragma once
// The opening of the tracing scene: like OpenSequence with a seventh piece rising beside the
// fourth and fifth and one more swish; in a word level the scenery comes without the mascot.
#include "app/opening_sequence_base.h"

namespace pw::game {

class OpenSequence2 : public OpeningSequenceBase {
 public:
  float MonkeyX = -7;  // where a mascot without a holder ends its walk

  void Start() override;
  Routine StartSequence();
};

}  // namespace pw::game
