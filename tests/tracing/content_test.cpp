// The glyph file, the catalogue lists and the --trace choice: bad content names its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/core/engine.h"
#include "platform/graphics/sprite_renderer.h"
#include "tracing/catalogue_list.h"
#include "tracing/glyph_book.h"
#include "tracing/shape_builder.h"
#include "tracing_test.h"
#include "support/run_game.h"
#include "support/scratch_dir.h"

namespace pw::test {
namespace {

// Feeds good and faulty text to the glyph, catalogue and command line parsers and checks both what
// is kept and what is reported. The parsers add their messages to a vector the caller owns and
// return the good part, so the tables of bad cases surround a faulty line with good ones and
// expect a single error. Catalogue cases start an engine first, since the templates they build
// point into its sprites. The last test runs the game binary, because an entry's range is known
// only after its catalogue has loaded.
struct BadContent {
  const char* name;
  std::string line;
  const char* message;  // part of the one error
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const BadContent& c, std::ostream* out) { *out << c.name; }

TEST(GlyphBookTest, ReadsLinesArcsAndDots) {
  std::vector<std::string> errors;
  GlyphBook book = ParseGlyphBook("# comment\n\ni 2: line 1 5 1 0; dot 1 7.5\nO 10: arc 5 5 5 90 360\n", "g.txt", errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(book.size(), 2u);
  const Glyph& i = book.at('i');
  EXPECT_EQ(i.width, 2);
  ASSERT_EQ(i.strokes.size(), 2u);
  EXPECT_EQ(i.strokes[0].kind, GlyphStroke::Kind::Line);
  EXPECT_EQ(i.strokes[1].kind, GlyphStroke::Kind::Dot);
  const GlyphStroke& o = book.at('O').strokes.at(0);
  // The arc has centre 5 5, radius 5 and starts at 90 degrees, so its first point is 5 + 5 cos 90
  // = 5 across and 5 + 5 sin 90 = 10 up. Angles therefore start at the positive x axis, with y
  // pointing up.
  EXPECT_NEAR(o.First().x, 5, 1e-4);
  EXPECT_NEAR(o.First().y, 10, 1e-4);
  EXPECT_NEAR(o.Last().y, 10, 1e-4) << "a full circle ends where it began";
}

std::string Strokes(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? "; " : "") + std::string("line 0 0 1 1");
  return text;
}

// A bad line between two good ones: one error naming line 2, the good glyphs kept.
class BadGlyphTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(BadGlyphTest, IsLeftOutWithOneErrorAndTheOthersKept) {
  std::vector<std::string> errors;
  const GlyphBook book = ParseGlyphBook("i 2: dot 1 7.5\n" + GetParam().line + "\nl 2: line 1 10 1 0\n", "g.txt", errors);
  // An assertion that stops the test, because the next lines index errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("g.txt:2: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
  EXPECT_EQ(book.size(), 2u);
  EXPECT_TRUE(book.contains('i') && book.contains('l'));
}

// The length limits count distance along the stroke: in ArcTooShortToTrace, radius 4 over 1 degree
// is about 0.07, far below 0.5. The lambda turns each name into part of the test's name, so names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadGlyphTest,
    ::testing::Values(
        BadContent{"NoColon", "A 8 line 0 0 1 1", "glyph 'A', line: expected CHAR WIDTH: STROKES"},
        BadContent{"WidthNotANumber", "A x: line 0 0 1 1", "glyph 'A', width: \"x\" is not a number"},
        BadContent{"HugeWidth", "A 1e30: line 0 0 1 1", "glyph 'A', width: must be above 0 and at most 20"},
        BadContent{"MissingField", "A 8: line 0 0 1", "glyph 'A', stroke 1 y2: missing"},
        BadContent{"UnknownStroke", "A 8: line 0 0 1 1; curve 1 2", "stroke 2: \"curve\" is not line, arc or dot"},
        BadContent{"LineOfOnePoint", "A 8: line 1 1 1 1", "a line needs two different points"},
        BadContent{"LineTooShortToTrace", "A 8: line 1 1 1 1.1", "stroke 1: shorter than 0.5 to trace"},
        BadContent{"LineFarOutside", "A 8: line 0 0 3e38 1", "stroke 1 x2 y2: lies outside the glyph's box"},
        BadContent{"ZeroRadius", "O 8: arc 4 4 0 90 360", "stroke 1 radius: must be above 0"},
        BadContent{"NanRadius", "O 8: arc 4 4 nan 90 360", "stroke 1 radius: \"nan\" is not a number"},
        BadContent{"HugeRadius", "O 8: arc 4 4 1e30 90 360", "stroke 1 radius: must be from 0.5 to 20"},
        BadContent{"TinyRadius", "O 8: arc 4 4 1e-30 90 360", "stroke 1 radius: must be from 0.5 to 20"},
        BadContent{"CentreFarOutside", "O 8: arc 3e38 4 4 90 360", "stroke 1 cx cy radius: lies outside the glyph's box"},
        BadContent{"ArcTooShortToTrace", "O 8: arc 4 4 4 90 1", "stroke 1 sweep: the arc is shorter than 0.5"},
        BadContent{"FullCircleOffTheQuarters", "O 8: arc 4 4 4 45 360", "a full circle starts at 0, 90, 180 or 270 degrees"},
        BadContent{"SweepPastACircle", "O 8: arc 4 4 4 0 400", "sweep: must be from -360 to 360"},
        BadContent{"DotFarOutside", "A 8: dot 1 -20", "stroke 1 x y: lies outside the glyph's box"},
        BadContent{"NoStrokes", "A 8:", "strokes: none given"},
        BadContent{"SixtyFourStrokesAtMost", "A 8: " + Strokes(10000), "glyph 'A', strokes: more than 64"},
        BadContent{"GivenTwice", "i 2: dot 1 1", "glyph 'i', glyph: given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphBookTest, SixtyFourStrokesAreEnough) {
  std::vector<std::string> errors;
  // The upper bound itself is accepted; the bad cases cover a count above it.
  EXPECT_EQ(ParseGlyphBook("A 8: " + Strokes(64), "g.txt", errors).at('A').strokes.size(), 64u);
  EXPECT_TRUE(errors.empty());
}

// The real glyphs all pass the checks, and so do the real catalogues.
TEST(GlyphBookTest, TheGameGlyphsAreAllGood) {
  std::ifstream in(std::string(PIPWICK_CONTENT_DIR) + "/tracing/glyphs.txt");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> errors;
  // Without this count an unreadable file would pass, as empty text yields no errors. The message
  // on the next check may call front() because it is evaluated only when that check fails.
  EXPECT_GT(ParseGlyphBook(text, "glyphs.txt", errors).size(), 60u);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

class CatalogueListTest : public TracingTest {};

std::string Entries(const std::string& line, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += line + "\n";
  return text;
}

// An entry that cannot be built is dropped, leaving A and B, so kept is 2. One whose clip or
// picture is missing stays in the list, so kept is 3.
struct BadEntry {
  const char* name;
  std::string text;     // follows "kind capital" and entry A on lines 1 and 2
  size_t kept;          // entries kept
  const char* message;  // part of the one error
  int line = 3;         // where the error is
};

void PrintTo(const BadEntry& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from TracingTest.
class BadEntryTest : public CatalogueListTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadEntryTest, IsSaidOnceAndTheRestOfTheListKept) {
  StartEngine();
  std::vector<std::string> errors;
  const auto entries = ParseCatalogueList("kind capital\nA emoji:1F34E voice/trace_a_apple\n" + GetParam().text +
                                              "B emoji:26BD voice/trace_b_ball\n",
                                          "l.txt", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("l.txt:" + std::to_string(GetParam().line) + ": entry ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
  // Keeps a message short even when the title is huge: WordTooLong has a title of 1 << 20 letters,
  // which must not be copied whole into the error.
  EXPECT_LT(errors[0].size(), 300u);
  EXPECT_EQ(entries.size(), GetParam().kept);
}

// In NotUtf8Letters, 0xC3 opens a two-byte UTF-8 sequence but 0x28 cannot continue it. The message
// must show the bad byte in escaped form and the 0x28 as a plain parenthesis.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadEntryTest,
    ::testing::Values(
        BadEntry{"KindNotKnown", "kind shapes\n", 2, "entry \"kind\", kind: \"shapes\" is not number, capital, small or word"},
        BadEntry{"FieldsMissing", "A emoji:1F34E\n", 2, "entry \"A\", line: expected TITLE PICTURE CLIP"},
        BadEntry{"FieldTooMany", "A emoji:1F34E voice/trace_a_apple x\n", 2, "entry \"A\", line: unexpected \"x\""},
        BadEntry{"NoGlyph", "% emoji:1F34E voice/trace_a_apple\n", 2,
                 "entry \"%\", glyphs: tracing/glyphs.txt: there is no glyph '%'"},
        BadEntry{"NotUtf8Letters", "\xC3\x28 emoji:1F34E voice/trace_a_apple\n", 2,
                 "entry \"\\xC3(\", title: byte 0xC3 has no glyph"},
        BadEntry{"WordTooLong", std::string(1 << 20, 'a') + " emoji:1F34E voice/trace_a_apple\n", 2,
                 "title: longer than 64 letters"},
        BadEntry{"ClipMissing", "C emoji:1F431 voice/no_such_clip\n", 3, "entry \"C\", clip:"},
        BadEntry{"PictureMissing", "C nokind:1 voice/trace_c_cat\n", 3, "entry \"C\", picture:"},
        BadEntry{"AThousandEntriesAtMost", Entries("A emoji:1F34E voice/trace_a_apple", 1100), 1000,
                 "entry \"A\", line: more than 1000 entries; the rest are left out", 1002}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueListTest, AListWithoutAKindMakesNothingAndSaysSoOnce) {
  StartEngine();
  std::vector<std::string> errors;
  EXPECT_TRUE(ParseCatalogueList("A emoji:1F34E voice/trace_a_apple\nB emoji:26BD voice/trace_b_ball\n", "l.txt", errors).empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "l.txt:1: entry \"A\", kind: the list must begin with a kind line");
}

TEST_F(CatalogueListTest, AWordIsACompoundOfItsLetters) {
  StartEngine();
  std::vector<std::string> errors;
  auto entries = ParseCatalogueList("kind word\ncat emoji:1F431 voice/word_cat\n", "l.txt", errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(entries.size(), 1u);
  const GameObject& word = *entries[0].gamePrefab;
  EXPECT_EQ(word.name, "cat-Word");
  auto* compound = word.GetComponent<CompoundShape>();
  ASSERT_NE(compound, nullptr);
  ASSERT_EQ(compound->shapes.size(), 3u);
  const GameObject& c = compound->shapes[0]->gameObject();
  EXPECT_EQ(c.name, "c-Lower");
  // Children are checked by index because their order is part of a template's layout: tracing code
  // and tests reach them by position, so inserting a child would shift the rest.
  EXPECT_EQ(c.GetChild(0)->name, "TracingHand");
  EXPECT_EQ(c.GetChild(2)->name, "Collider");
  EXPECT_EQ(c.GetChild(3)->name, "Tracks");
  EXPECT_EQ(c.GetChild(4)->name, "Paths");
  EXPECT_EQ(c.GetChild(4)->GetChild(0)->name, "Path-1-2");
}

// A template points into its engine's sprites, so a later engine makes its own.
TEST_F(CatalogueListTest, EachEngineMakesItsOwnTemplates) {
  StartEngine();
  ShapeTemplate(ShapeKind::Word, "cat", 0);
  // The first engine has to be gone before the second starts. A template for "cat" kept from it
  // would still point at sprites that were destroyed with it.
  engine.reset();
  StartEngine();
  const GameObject& cat = *ShapeTemplate(ShapeKind::Word, "cat", 0);
  // A word holds its letters as children, so the hand lies two levels down: first letter, then
  // that letter's first child.
  const GameObject& hand = *cat.GetChild(0)->GetChild(0);
  ASSERT_EQ(hand.name, "TracingHand");
  const Sprite* sprite = hand.GetComponent<SpriteRenderer>()->sprite;
  const auto& sprites = engine->assets().sprites;
  // Compares addresses, not contents, since an equal-looking sprite owned by another engine would
  // not do.
  EXPECT_TRUE(std::any_of(sprites.begin(), sprites.end(), [&](const auto& kept) { return kept.second.get() == sprite; }))
      << "the hint hand's sprite is not the current engine's";
}

TEST(TraceOptionTest, ChoosesACatalogueEntryAndTheTracingScene) {
  game::CommandLine c = game::ParseCommandLine({"--trace", "words:3"});
  EXPECT_EQ(c.traceCatalogue, "words");
  EXPECT_EQ(c.traceEntry, 3);
  EXPECT_EQ(c.scene, "Game");
  // A scene given explicitly wins over the Game scene that --trace chooses by itself.
  EXPECT_EQ(game::ParseCommandLine({"--trace", "numbers:8", "--scene", "Main"}).scene, "Main");
  // In turn: no index, an unknown catalogue, a negative index, characters after the number, and an
  // empty index.
  for (const char* bad : {"words", "letters:1", "numbers:-1", "numbers:1x", "numbers:"})
    EXPECT_THROW(game::ParseCommandLine({"--trace", bad}), std::invalid_argument) << bad;
}

// The game itself: the entry is checked against its catalogue once the scene has loaded.
TEST(TraceOptionTest, AnEntryPastTheCatalogueEndStopsTheGameWithExitTwo) {
  struct Case {
    const char* choice;
    int exitCode;
    const char* message;  // part of the output
  };
  // Indices start at zero, so capitals:25 is the last of 26 entries and capitals:26 the first
  // beyond the end. Numbers include 0, hence 101 entries ending at 100.
  const Case cases[] = {
      {"capitals:25", 0, ""},
      {"capitals:26", 2, "pipwick: --trace capitals:26: the catalogue capitals has 26 entries (0 to 25)\n"},
      {"numbers:101", 2, "the catalogue numbers has 101 entries (0 to 100)"},
  };
  ScratchDir dir;
  std::ofstream(dir.path() / "check.play") << "expect-scene Game\n";
  for (const Case& c : cases) {
    // Each choice gets a data directory of its own, so nothing stored by one run can affect the
    // next.
    GameRun run = RunGame("--headless --script " + (dir.path() / "check.play").string() + " --data-dir " +
                          (dir.path() / c.choice).string() + " --trace " + c.choice);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.choice << ": " << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.choice << ": " << run.output;
  }
}

}  // namespace
}  // namespace pw::test
