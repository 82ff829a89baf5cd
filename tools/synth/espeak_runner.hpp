// Speaking a line of text into a WAV file with espeak-ng.
#pragma once

#include <filesystem>
#include <string>

namespace pw::synth {

struct Voice {
  std::filesystem::path espeak;  // the espeak-ng program
  std::string name;              // e.g. en-us+f3
  int words_per_minute;
  int pitch;  // 0..99, espeak-ng's default is 50
};

// Runs espeak-ng directly with an argument vector, never through a shell, and ends its
// options before the text, so no text can act as a command or an option. Throws
// std::runtime_error when espeak-ng cannot be started or fails.
void speak(const Voice& voice, const std::string& text, const std::filesystem::path& wav);

}  // namespace pw::synth
