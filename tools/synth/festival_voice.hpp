// Speaking a line of text with Festival and an HTS voice, then shifting its pitch and setting
// its rate to kSampleRate with sox.
#pragma once

#include <filesystem>
#include <string>

#include "signal.hpp"

namespace pw::synth {

struct Voice {
  std::filesystem::path text2wave;  // Festival's text2wave
  std::filesystem::path sox;
  std::string name;         // a Festival voice, e.g. cmu_us_slt_arctic_hts
  double speed = 1;         // the HTS engine's speech rate: below 1 is slower
  int pitch_cents = 0;      // shift after synthesis, in cents (100 a semitone)
};

// Speaks `text` through files beside `scratch` (its name with added extensions), removed
// again afterwards. The text goes to Festival in a file and the programs run without a
// shell, so no text can act as a command. Throws std::runtime_error when a program fails
// or the voice name is not a plain Festival name.
Signal speak(const Voice& voice, const std::string& text, const std::filesystem::path& scratch);

}  // namespace pw::synth
