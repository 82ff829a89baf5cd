/*
 * Turns the text of a glyph file into a map from character to strokes, and works out where a
 * stroke begins and ends. ParseGlyphBook goes line by line; ReadGlyph splits a line at its colon
 * and semicolons, and a LineReader checks and reads each stroke. A fault is thrown as a
 * ContentError and caught per line, so it costs only that line's glyph. Glyphs runs this once on
 * the engine's file, logs the errors and keeps the book.
 */
#include "tracing/glyph_book.h"

#include <cmath>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pw::game {

// An arc's point comes from its start angle: centre (5, 5), radius 5 and start 90 give (5, 10),
// within rounding.
Vec2 GlyphStroke::First() const {
  if (kind != Kind::Arc) return from;
  float a = start * kDegToRad;
  return centre + Vec2{std::cos(a), std::sin(a)} * radius;
}

// An arc ends at start plus sweep, and the sweep's sign gives the direction: centre (5, 5), radius
// 5, start 90 and sweep -90 end at angle 0, which is (10, 5).
Vec2 GlyphStroke::Last() const {
  if (kind == Kind::Line) return to;
  if (kind == Kind::Dot) return from;
  float a = (start + sweep) * kDegToRad;
  return centre + Vec2{std::cos(a), std::sin(a)} * radius;
}

namespace {

// The glyph box that real glyphs use with room to spare (units of glyphs.txt): a glyph is
// at most kMostWidth wide, its strokes stay within kReach of the box from 0 to its width
// and from 0 to 10 high, and each is long enough for a finger to follow.
constexpr float kMostWidth = 20, kReach = 10;
constexpr float kLeastRadius = 0.5f, kLeastLength = 0.5f;
constexpr size_t kMostStrokes = 64;

// Carries the place of a fault, so that the reading methods need only name the field. It refers to
// the file name without copying it, so it must not outlive that string.
struct LineReader {
  const std::string& file;
  int line;
  char glyph;

  // Gives messages such as "tracing/glyphs.txt:12: glyph 'A', width: missing". It never returns,
  // so callers need no fallback value after it.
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
      // stof stops at the first character it can't use: "3x" yields 3 with one of two characters
      // used, so the count is compared with the word's size. "inf" and "nan" do parse and are
      // turned away by isfinite. This throw and stof's own exceptions all end in the handler
      // below.
      if (used != word.size() || !std::isfinite(v)) throw std::invalid_argument(word);
      return v;
    } catch (const std::exception&) {
      Fail(field, "\"" + word + "\" is not a number");
    }
  }

  void WithinBox(Vec2 p, float width, const std::string& field) const {
    if (p.x < -kReach || p.x > width + kReach || p.y < -kReach || p.y > 10 + kReach)
      Fail(field, "lies outside the glyph's box (x from " + Text(-kReach) + " to the width + " + Text(kReach) +
                      ", y from " + Text(-kReach) + " to " + Text(10 + kReach) + ")");
  }

  static std::string Text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }

  GlyphStroke Stroke(const std::string& text, int index, float width) const {
    std::istringstream in(text);
    std::string kind;
    const std::string where = "stroke " + std::to_string(index + 1);
    in >> kind;
    GlyphStroke s;
    if (kind == "line") {
      s.kind = GlyphStroke::Kind::Line;
      // Values in braces are evaluated from left to right, so x is read from the stream before y.
      s.from = {Number(in, where + " x1"), Number(in, where + " y1")};
      s.to = {Number(in, where + " x2"), Number(in, where + " y2")};
      if (s.from.x == s.to.x && s.from.y == s.to.y) Fail(where, "a line needs two different points");
      WithinBox(s.from, width, where + " x1 y1");
      WithinBox(s.to, width, where + " x2 y2");
      if (Vec2::Distance(s.from, s.to) < kLeastLength) Fail(where, "shorter than " + Text(kLeastLength) + " to trace");
    } else if (kind == "arc") {
      s.kind = GlyphStroke::Kind::Arc;
      s.centre = {Number(in, where + " cx"), Number(in, where + " cy")};
      s.radius = Number(in, where + " radius");
      s.start = Number(in, where + " start");
      s.sweep = Number(in, where + " sweep");
      if (s.radius <= 0) Fail(where + " radius", "must be above 0");
      if (s.radius < kLeastRadius || s.radius > kMostWidth)
        Fail(where + " radius", "must be from " + Text(kLeastRadius) + " to " + Text(kMostWidth));
      // Two opposite corners of the full circle's bounding square are tested, even when the arc
      // covers only part of the circle. A radius of 11 centred on x = 0 reaches -11 and fails.
      WithinBox(s.centre - Vec2{s.radius, s.radius}, width, where + " cx cy radius");
      WithinBox(s.centre + Vec2{s.radius, s.radius}, width, where + " cx cy radius");
      if (s.sweep == 0 || std::fabs(s.sweep) > 360) Fail(where + " sweep", "must be from -360 to 360, not 0");
      // Length is radius times the sweep in radians: radius 0.5 with a sweep of 45 gives about
      // 0.39 and is refused, while 60 gives about 0.52 and passes.
      if (s.radius * std::fabs(s.sweep) * kDegToRad < kLeastLength)
        Fail(where + " sweep", "the arc is shorter than " + Text(kLeastLength) + " to trace");
      if (std::fabs(s.sweep) == 360 && std::fmod(std::fabs(s.start), 90.f) != 0)
        Fail(where + " start", "a full circle starts at 0, 90, 180 or 270 degrees");
    } else if (kind == "dot") {
      s.kind = GlyphStroke::Kind::Dot;
      s.from = s.to = {Number(in, where + " x"), Number(in, where + " y")};
      WithinBox(s.from, width, where + " x y");
    } else {
      Fail(where, "\"" + kind + "\" is not line, arc or dot");
    }
    std::string extra;
    // Words left over after a stroke's own values are a fault, so a missing semicolon between two
    // strokes is reported instead of losing the second one.
    if (in >> extra) Fail(where, "unexpected \"" + extra + "\"");
    return s;
  }
};

// One glyph line; throws ContentError naming the place of its fault.
Glyph ReadGlyph(const std::string& line, size_t first, const LineReader& reader) {
  size_t colon = line.find(':');
  if (colon == std::string::npos) reader.Fail("line", "expected CHAR WIDTH: STROKES");
  std::istringstream head(line.substr(first + 1, colon - first - 1));
  Glyph glyph;
  glyph.width = reader.Number(head, "width");
  if (glyph.width <= 0 || glyph.width > kMostWidth)
    reader.Fail("width", "must be above 0 and at most " + LineReader::Text(kMostWidth));
  std::string rest = line.substr(colon + 1);
  size_t at = 0;
  // A semicolon at the very end leaves `at` equal to the size; substr then gives an empty part,
  // which is skipped as blank. So "dot 1 1;" holds one stroke.
  while (at <= rest.size()) {
    size_t semi = rest.find(';', at);
    std::string part = rest.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
    if (part.find_first_not_of(" \t\r") != std::string::npos) {
      // Tested before the stroke is added, so 64 strokes are accepted and the 65th fails.
      if (glyph.strokes.size() == kMostStrokes) reader.Fail("strokes", "more than " + std::to_string(kMostStrokes));
      glyph.strokes.push_back(reader.Stroke(part, static_cast<int>(glyph.strokes.size()), glyph.width));
    }
    if (semi == std::string::npos) break;
    at = semi + 1;
  }
  if (glyph.strokes.empty()) reader.Fail("strokes", "none given");
  return glyph;
}

}  // namespace

GlyphBook ParseGlyphBook(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
  GlyphBook book;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    size_t first = line.find_first_not_of(" \t\r");
    // A '#' in first place marks a comment, so it can't be a glyph. Skipped lines have already
    // been counted, which keeps the line numbers in errors true to the file.
    if (first == std::string::npos || line[first] == '#') continue;
    LineReader reader{file, number, line[first]};
    try {
      Glyph glyph = ReadGlyph(line, first, reader);
      // The first good line for a character wins. A line that failed never reached the book, so a
      // later one for the same character is not a repeat.
      if (book.contains(reader.glyph)) reader.Fail("glyph", "given twice");
      book.emplace(reader.glyph, std::move(glyph));
    } catch (const ContentError& e) {
      errors.push_back(e.what());
    }
  }
  return book;
}

const GlyphBook& Glyphs() {
  // The lambda runs on the first call only, and the returned reference stays valid while the
  // program runs.
  static const GlyphBook book = [] {
    const std::string file = "tracing/glyphs.txt";
    std::vector<std::string> errors;
    GlyphBook read;
    try {
      read = ParseGlyphBook(Engine::Get().ReadContent(file), file, errors);
    } catch (const ContentError& e) {
      // When reading the file fails this way, the book stays empty and is kept so; later calls do
      // not try again.
      errors.push_back(e.what());
    }
    for (const std::string& error : errors) Debug::LogContentError(error);
    return read;
  }();
  return book;
}

}  // namespace pw::game
