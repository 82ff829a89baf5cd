// The lists of what the game says (content/speech/*.txt).
//
// One clip a line, `id = text`: the id is lower_snake_case (a-z, 0-9, single underscores)
// and names the clip voice/<id>.ogg; the text after the first '=' is spoken. Blank lines
// and lines starting with '#' are ignored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pw::synth {

struct SpeechLine {
  std::string id;
  std::string text;
};

// Throws std::runtime_error as "<source>:<line>: <problem>" for a malformed line, a bad
// id or an id used twice.
std::vector<SpeechLine> parse_speech_list(std::string_view content, std::string_view source);
std::vector<SpeechLine> read_speech_list(const std::filesystem::path& path);

}  // namespace pw::synth
