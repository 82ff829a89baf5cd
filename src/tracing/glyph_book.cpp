/*
 * Turns the text of the glyph file into a map from a character to its width and strokes.
 * ParseGlyphBook splits the text into lines and each line into strokes, and hands every word to a
 * LineReader, which checks it and knows the place to report. The first fault throws and ends the
 * parse, so a caller gets a complete book or none. Glyphs() parses on first use and then returns
 * the same book, while First and Last give a stroke's ends whatever its kind.
 */
#include "tracing/glyph_book.h"

#include <cmath>
#include <sstream>

#include "platform/core/engine.h"

namespace pw::game {

// An arc stores no end points, so they are worked out from its angles: centre (5, 5), radius 5 and
// start 90 give (5, 10).
Vec2 GlyphStroke::First() const {
  if (kind != Kind::Arc) return from;
  float a = start * kDegToRad;
  return centre + Vec2{std::cos(a), std::sin(a)} * radius;
}

Vec2 GlyphStroke::Last() const {
  if (kind == Kind::Line) return to;
  if (kind == Kind::Dot) return from;
  // The sign of the sweep sets the direction, positive being anticlockwise. Start 90 with sweep
  // 180 ends at 270, with sweep -90 at 0.
  float a = (start + sweep) * kDegToRad;
  return centre + Vec2{std::cos(a), std::sin(a)} * radius;
}

namespace {

// Carries the place of one content line for error messages. It refers to the file name without
// copying it, so it must not outlive that string.
struct LineReader {
  const std::string& file;
  int line;
  char glyph;

  [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
    throw ContentError(file + ":" + std::to_string(line) + ": glyph '" + std::string(1, glyph) + "', " + field +
                       ": " + why);
  }

  float Number(std::istringstream& in, const std::string& field) const {
    std::string word;
    if (!(in >> word)) Fail(field, "missing");
    try {
      size_t used = 0;
      float v = std::stof(word, &used);
      // std::stof stops at the first character it can't use and also accepts "inf" and "nan".
      // Comparing the length refuses "3x", and isfinite refuses the other two.
      if (used != word.size() || !std::isfinite(v)) throw std::invalid_argument(word);
      return v;
    } catch (const std::exception&) {
      Fail(field, "\"" + word + "\" is not a number");
    }
  }

  GlyphStroke Stroke(const std::string& text, int index) const {
    std::istringstream in(text);
    std::string kind;
    const std::string where = "stroke " + std::to_string(index + 1);
    in >> kind;
    GlyphStroke s;
    if (kind == "line") {
      s.kind = GlyphStroke::Kind::Line;
      // Values in braces are evaluated from left to right, so x is read before y; as function
      // arguments their order would not be fixed.
      s.from = {Number(in, where + " x1"), Number(in, where + " y1")};
      s.to = {Number(in, where + " x2"), Number(in, where + " y2")};
      // Equal ends would leave the line without a direction, which the shape builder needs to turn
      // the stroke.
      if (s.from.x == s.to.x && s.from.y == s.to.y) Fail(where, "a line needs two different points");
    } else if (kind == "arc") {
      s.kind = GlyphStroke::Kind::Arc;
      s.centre = {Number(in, where + " cx"), Number(in, where + " cy")};
      s.radius = Number(in, where + " radius");
      s.start = Number(in, where + " start");
      s.sweep = Number(in, where + " sweep");
      if (s.radius <= 0) Fail(where + " radius", "must be above 0");
      if (s.sweep == 0 || std::fabs(s.sweep) > 360) Fail(where + " sweep", "must be from -360 to 360, not 0");
      // The remainder after division by 90 must be 0: start 180 passes, start 45 is refused.
      // Partial arcs may start at any angle.
      if (std::fabs(s.sweep) == 360 && std::fmod(std::fabs(s.start), 90.f) != 0)
        Fail(where + " start", "a full circle starts at 0, 90, 180 or 270 degrees");
    } else if (kind == "dot") {
      s.kind = GlyphStroke::Kind::Dot;
      s.from = s.to = {Number(in, where + " x"), Number(in, where + " y")};
    } else {
      Fail(where, "\"" + kind + "\" is not line, arc or dot");
    }
    // A word left over means too many values, as the 3 in "dot 1 2 3".
    std::string extra;
    if (in >> extra) Fail(where, "unexpected \"" + extra + "\"");
    return s;
  }
};

}  // namespace

GlyphBook ParseGlyphBook(const std::string& text, const std::string& file) {
  GlyphBook book;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so that the number in an error is the line's real place
    // in the file.
    ++number;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    LineReader reader{file, number, line[first]};
    size_t colon = line.find(':');
    if (colon == std::string::npos) reader.Fail("line", "expected CHAR WIDTH: STROKES");
    std::istringstream head(line.substr(first + 1, colon - first - 1));
    Glyph glyph;
    glyph.width = reader.Number(head, "width");
    if (glyph.width <= 0) reader.Fail("width", "must be above 0");
    std::string rest = line.substr(colon + 1);
    size_t at = 0;
    // The <= lets a text ending in ';' come round once more with an empty part. Blank parts are
    // skipped and do not count in the stroke numbers of error messages.
    while (at <= rest.size()) {
      size_t semi = rest.find(';', at);
      std::string part = rest.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
      if (part.find_first_not_of(" \t\r") != std::string::npos)
        glyph.strokes.push_back(reader.Stroke(part, static_cast<int>(glyph.strokes.size())));
      if (semi == std::string::npos) break;
      at = semi + 1;
    }
    if (glyph.strokes.empty()) reader.Fail("strokes", "none given");
    // emplace keeps the first entry when the key exists and reports false, which makes a repeated
    // glyph an error instead of a silent replacement.
    if (!book.emplace(reader.glyph, std::move(glyph)).second) reader.Fail("glyph", "given twice");
  }
  return book;
}

const GlyphBook& Glyphs() {
  // A local static is initialised at the first call, so the engine must be able to read content by
  // then. If the parse throws, the next call tries again.
  static const GlyphBook book = ParseGlyphBook(Engine::Get().ReadContent("tracing/glyphs.txt"), "tracing/glyphs.txt");
  return book;
}

}  // namespace pw::game
