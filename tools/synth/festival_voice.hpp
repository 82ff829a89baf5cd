// Speaking lines of text with Festival and an HTS voice, then shifting their pitch and setting
// their rate to kSampleRate with sox.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "signal.hpp"

namespace pw::synth {

struct Voice {
  std::filesystem::path festival;  // the festival program
  std::filesystem::path sox;
  std::string name;         // a Festival voice, e.g. cmu_us_slt_arctic_hts
  double speed = 1;         // the HTS engine's speech rate: below 1 is slower
  int pitch_cents = 0;      // shift after synthesis, in cents (100 a semitone)
};

// Speaks every text in one Festival run (its start-up costs more than a word), through files
// beside `scratch` (its name with added extensions) that are removed again. Texts and paths
// reach Festival as quoted Scheme strings and no program runs through a shell, so no text
// can act as a command. Throws std::runtime_error naming the text when a program fails for
// it, or when the voice name is not a plain Festival name.
std::vector<Signal> speak(const Voice& voice, const std::vector<std::string>& texts,
                          const std::filesystem::path& scratch);

// `text` as a Scheme string literal, quotes and backslashes escaped.
std::string scheme_string(const std::string& text);

}  // namespace pw::synth
