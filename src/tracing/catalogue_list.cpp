/*
 * Turns the text of a catalogue list into shape entries, one line at a time, gathering errors as
 * it goes. ReadCatalogueList fetches the text and logs the errors; ParseCatalogueList reads it and
 * carries the current kind from line to line. A fault in a line is thrown as an EntryError and
 * caught in the same turn of the loop, so reading can go on with the next line.
 */
#include "tracing/catalogue_list.h"

#include <map>
#include <sstream>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite.h"
#include "tracing/shape_builder.h"

namespace pw::game {

namespace {

constexpr size_t kMostEntries = 1000;
constexpr size_t kMostLetters = 64;  // of a title: a word or a number

// Carries a finished message from fail to the catch at the foot of the loop; it does not leave
// ParseCatalogueList.
struct EntryError {
  std::string text;
};

// True for 0x21 to 0x7E. The parameter is unsigned so that bytes from 0x80 up compare as large
// values, not negative ones.
bool HasGlyphByte(unsigned char c) { return c > ' ' && c < 0x7f; }

std::string Hex(unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[c >> 4], kDigits[c & 15]};
}

// A title as an error quotes it: at most kMostLetters bytes, others than glyph bytes as \xHH.
std::string Quoted(const std::string& title) {
  std::string out;
  for (size_t i = 0; i < title.size() && i < kMostLetters; ++i) {
    const auto c = static_cast<unsigned char>(title[i]);
    out += HasGlyphByte(c) ? std::string(1, title[i]) : "\\x" + Hex(c);
  }
  return title.size() > kMostLetters ? out + "..." : out;
}

}  // namespace

std::vector<ShapesManager::Shape> ParseCatalogueList(const std::string& text, const std::string& file,
                                                     std::vector<std::string>& errors) {
  static const std::map<std::string, ShapeKind> kinds = {
      {"number", ShapeKind::Number}, {"capital", ShapeKind::Capital}, {"small", ShapeKind::Small}, {"word", ShapeKind::Word}};
  std::vector<ShapesManager::Shape> entries;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // Points into the static map, so it stays valid between lines; null until a kind line has been
  // understood.
  const ShapeKind* kind = nullptr;
  while (std::getline(lines, line)) {
    // Counted before blank and # lines are skipped, so the number in an error matches the file.
    ++number;
    std::istringstream in(line);
    std::string title, picture, clip, extra;
    if (!(in >> title) || title[0] == '#') continue;
    const std::string place = file + ":" + std::to_string(number) + ": entry \"" + Quoted(title) + "\", ";
    auto fail = [&](const std::string& field, const std::string& why) { throw EntryError{place + field + ": " + why}; };
    try {
      if (title == "kind") {
        std::string name;
        in >> name;
        auto it = kinds.find(name);
        if (it == kinds.end()) fail("kind", "\"" + name + "\" is not number, capital, small or word");
        // Holds for the entries that follow, until another valid kind line replaces it.
        kind = &it->second;
        continue;
      }
      if (!kind) fail("kind", "the list must begin with a kind line");
      if (entries.size() == kMostEntries) fail("line", "more than " + std::to_string(kMostEntries) + " entries; the rest are left out");
      if (!(in >> picture >> clip)) fail("line", "expected TITLE PICTURE CLIP");
      if (in >> extra) fail("line", "unexpected \"" + extra + "\"");
      if (title.size() > kMostLetters) fail("title", "longer than " + std::to_string(kMostLetters) + " letters");
      for (const char c : title) {
        if (!HasGlyphByte(static_cast<unsigned char>(c)))
          fail("title", "byte 0x" + Hex(static_cast<unsigned char>(c)) + " has no glyph");
      }
      ShapesManager::Shape entry;
      try {
        // The index is the number of entries kept so far, so a line that was left out leaves no
        // gap.
        entry.gamePrefab = ShapeTemplate(*kind, title, static_cast<int>(entries.size()));
      } catch (const ContentError& e) {
        // Throws an EntryError out of this handler; the outer catch records it and the entry is
        // never added.
        fail("glyphs", e.what());
      }
      // Without its picture or its spoken name the entry can still be traced.
      try {
        entry.picture = Sprite::LoadAsset(picture);
      } catch (const std::exception& e) {
        errors.push_back(place + "picture: " + e.what());
      }
      try {
        entry.clip = AudioClip::LoadAsset(clip);
      } catch (const std::exception& e) {
        errors.push_back(place + "clip: " + e.what());
      }
      entries.push_back(entry);
    } catch (const EntryError& e) {
      errors.push_back(e.text);
      // Without a kind nothing can be made, and past the cap nothing more is read.
      if (!kind || entries.size() == kMostEntries) break;
    }
  }
  return entries;
}

std::vector<ShapesManager::Shape> ReadCatalogueList(const std::string& file) {
  const std::string path = "tracing/" + file;
  std::vector<std::string> errors;
  std::vector<ShapesManager::Shape> entries;
  try {
    entries = ParseCatalogueList(Engine::Get().ReadContent(path), path, errors);
  } catch (const ContentError& e) {
    // A list that cannot be read gives this one error and no entries.
    errors.push_back(e.what());
  }
  for (const std::string& error : errors) Debug::LogContentError(error);
  return entries;
}

}  // namespace pw::game
