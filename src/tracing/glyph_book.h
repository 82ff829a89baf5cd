#pragma once
// The strokes of the traceable glyphs, read once from content/tracing/glyphs.txt (the format
// is described at the top of that file).
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pw::game {

struct GlyphStroke {
  enum class Kind { Line, Arc, Dot };
  Kind kind = Kind::Line;
  Vec2 from{}, to{};   // a line's ends; a dot's place is `from`
  Vec2 centre{};       // an arc
  float radius = 0, start = 0, sweep = 0;  // an arc, degrees

  Vec2 First() const;
  Vec2 Last() const;
};

struct Glyph {
  float width = 0;
  std::vector<GlyphStroke> strokes;
};

using GlyphBook = std::map<char, Glyph>;

// Parses a glyph file. A bad line adds an error naming the file, the line, the glyph and the
// field to `errors` and is left out; the others are kept.
GlyphBook ParseGlyphBook(const std::string& text, const std::string& file, std::vector<std::string>& errors);
// content/tracing/glyphs.txt, read through the engine once per process; its errors are
// content errors (Debug::LogContentError).
const GlyphBook& Glyphs();

}  // namespace pw::game
