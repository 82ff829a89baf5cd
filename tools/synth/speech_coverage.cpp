/*
 * Compares the speech lines with parsed JSON content in both directions. A recursive walk gathers
 * played ids and shown texts from one file at a time. Shown texts are judged right away against
 * the normalised spoken set, while played ids pile up across the files, because a line is unplayed
 * only if no file refers to it.
 */
#include "speech_coverage.hpp"

#include <set>

namespace pw::synth {
namespace {

constexpr std::string_view kVoicePrefix = "voice/";

struct Found {
  std::set<std::string> played;
  std::vector<std::string> shown;
};

void collect(const nlohmann::json& value, Found& found) {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (s.starts_with(kVoicePrefix)) found.played.insert(s.substr(kVoicePrefix.size()));
  } else if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      if (key == "text" && member.is_string()) found.shown.push_back(member.get<std::string>());
      // A "text" member is walked as well, so a voice reference inside it still counts as played.
      collect(member, found);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) collect(element, found);
  }
}

bool has_letter(std::string_view text) {
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return false;
}

}  // namespace

std::string spoken_words(std::string_view text) {
  std::string words;
  // Adds a space only after a word, so runs of punctuation collapse and none leads: "Hi, -- you"
  // becomes "hi you".
  const auto add_word_break = [&] {
    if (!words.empty() && words.back() != ' ') words += ' ';
  };
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') {
      words += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'') {
      words += c;
    } else if (c == '&') {
      add_word_break();
      words += "and ";
    } else {
      add_word_break();
    }
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

SpeechCoverage check_speech_coverage(const std::vector<SpeechLine>& lines, const std::vector<ContentFile>& content) {
  SpeechCoverage coverage;
  std::set<std::string> spoken;
  for (const SpeechLine& line : lines) spoken.insert(spoken_words(line.text));

  Found all;
  for (const ContentFile& file : content) {
    Found found;
    collect(file.document, found);
    all.played.merge(found.played);
    // Scoped to one file: a text repeated there is listed once, but listed again for another file
    // that shows it.
    std::set<std::string> reported;
    for (const std::string& text : found.shown) {
      if (has_letter(text) && !spoken.contains(spoken_words(text)) && reported.insert(text).second)
        coverage.unspoken_texts.push_back(file.name + ": " + text);
    }
  }
  for (const SpeechLine& line : lines)
    if (!all.played.contains(line.id)) coverage.unplayed_ids.push_back(line.id);
  return coverage;
}

}  // namespace pw::synth
