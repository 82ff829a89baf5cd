// Whether what the game says and what it shows agree: every spoken line is played somewhere,
// and every text on a screen has a line that speaks it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "speech_list.hpp"

namespace pw::synth {

// A content file (scene, template, list), already parsed, with the name to report it by.
struct ContentFile {
  std::string name;
  nlohmann::json document;
};

struct SpeechCoverage {
  std::vector<std::string> unplayed_ids;  // lines no content refers to as "voice/<id>"
  std::vector<std::string> unspoken_texts;  // "<file>: <text>" of every "text" no line speaks
};

// Reads the content without knowing its shapes: any string "voice/<id>" anywhere plays that
// line, and the string value of any "text" field is shown. A text is spoken when a line's
// text matches it ignoring case, punctuation and spacing ("&" reads as "and"); texts without
// a letter (numerals such as "123") are pictures of numbers, not words, and need no line.
SpeechCoverage check_speech_coverage(const std::vector<SpeechLine>& lines, const std::vector<ContentFile>& content);

// The words of a text as they are compared: "Learn & play!" -> "learn and play".
std::string spoken_words(std::string_view text);

}  // namespace pw::synth
