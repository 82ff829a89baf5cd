/*
 * Turns the text of a speech list into id and text pairs, stopping at the first malformed line
 * with an exception. The file reader loads everything into memory and hands it to the parser,
 * which peels off one line at a time as views and copies only what it keeps.
 */
#include "speech_list.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace pw::synth {
namespace {

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  // Both searches find something here, since the string has a character to keep: for " ab " first
  // is 1, the last is 2 and the length is 2.
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool is_snake_case(std::string_view id) {
  if (id.empty() || id.front() == '_' || id.back() == '_') return false;
  char previous = 0;
  for (char c : id) {
    const bool word_char = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    // An underscore passes only if the character before it was not one, so "a_b" is accepted and
    // "a__b" fails at the second.
    if (!word_char && !(c == '_' && previous != '_')) return false;
    previous = c;
  }
  return true;
}

}  // namespace

std::vector<SpeechLine> parse_speech_list(std::string_view content, std::string_view source) {
  std::vector<SpeechLine> lines;
  std::set<std::string, std::less<>> seen;
  std::size_t number = 0;
  while (!content.empty()) {
    const auto end = content.find('\n');
    const std::string_view raw = content.substr(0, end);
    // A final newline leaves nothing behind it, so it does not count as one more line.
    content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
    // Counted before blank lines and comments are skipped, so errors give the position in the
    // file.
    ++number;

    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#') continue;
    const auto fail = [&](const std::string& why) {
      throw std::runtime_error(std::string(source) + ":" + std::to_string(number) + ": " + why);
    };
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) fail("expected `id = text`");
    const std::string_view id = trimmed(line.substr(0, equals));
    const std::string_view text = trimmed(line.substr(equals + 1));
    if (!is_snake_case(id)) fail("id `" + std::string(id) + "` is not lower_snake_case");
    if (text.empty()) fail("nothing to say for `" + std::string(id) + "`");
    if (!seen.emplace(id).second) fail("id `" + std::string(id) + "` is used twice");
    lines.push_back({std::string(id), std::string(text)});
  }
  return lines;
}

std::vector<SpeechLine> read_speech_list(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot open");
  std::ostringstream content;
  content << in.rdbuf();
  return parse_speech_list(content.str(), path.string());
}

}  // namespace pw::synth
