// The glyph file, the catalogue lists and the --trace choice: bad content names its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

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

struct BadContent {
  const char* text;
  const char* message;  // part of the error
};

// Each text must be refused with an error holding its message.
template <class Parse, size_t N>
void ExpectRefused(const BadContent (&cases)[N], Parse parse) {
  for (const BadContent& c : cases) {
    try {
      parse(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GlyphBookTest, ReadsLinesArcsAndDots) {
  GlyphBook book = ParseGlyphBook("# comment\n\ni 2: line 1 5 1 0; dot 1 7.5\nO 10: arc 5 5 5 90 360\n", "g.txt");
  ASSERT_EQ(book.size(), 2u);
  const Glyph& i = book.at('i');
  EXPECT_EQ(i.width, 2);
  ASSERT_EQ(i.strokes.size(), 2u);
  EXPECT_EQ(i.strokes[0].kind, GlyphStroke::Kind::Line);
  EXPECT_EQ(i.strokes[1].kind, GlyphStroke::Kind::Dot);
  const GlyphStroke& o = book.at('O').strokes.at(0);
  EXPECT_NEAR(o.First().x, 5, 1e-4);
  EXPECT_NEAR(o.First().y, 10, 1e-4);
  EXPECT_NEAR(o.Last().y, 10, 1e-4) << "a full circle ends where it began";
}

TEST(GlyphBookTest, BadGlyphsNameTheFileLineGlyphAndField) {
  const BadContent cases[] = {
      {"A 8 line 0 0 1 1", "g.txt:1: glyph 'A', line: expected CHAR WIDTH: STROKES"},
      {"A x: line 0 0 1 1", "glyph 'A', width: \"x\" is not a number"},
      {"A 8: line 0 0 1", "glyph 'A', stroke 1 y2: missing"},
      {"A 8: line 0 0 1 1; curve 1 2", "stroke 2: \"curve\" is not line, arc or dot"},
      {"A 8: line 1 1 1 1", "a line needs two different points"},
      {"O 8: arc 4 4 0 90 360", "stroke 1 radius: must be above 0"},
      {"O 8: arc 4 4 4 45 360", "a full circle starts at 0, 90, 180 or 270 degrees"},
      {"O 8: arc 4 4 4 0 400", "sweep: must be from -360 to 360"},
      {"A 8:", "strokes: none given"},
      {"A 8: dot 1 1\nA 8: dot 2 2", "g.txt:2: glyph 'A', glyph: given twice"},
  };
  ExpectRefused(cases, [](const char* text) { ParseGlyphBook(text, "g.txt"); });
}

class CatalogueListTest : public TracingTest {};

TEST_F(CatalogueListTest, BadEntriesNameTheFileLineEntryAndField) {
  StartEngine();
  const BadContent cases[] = {
      {"A emoji:1F34E voice/trace_a_apple", "l.txt:1: entry \"A\", kind: the list must begin with a kind line"},
      {"kind shapes", "kind: \"shapes\" is not number, capital, small or word"},
      {"kind capital\nA emoji:1F34E", "l.txt:2: entry \"A\", line: expected TITLE PICTURE CLIP"},
      {"kind capital\n% emoji:1F34E voice/trace_a_apple", "entry \"%\", glyphs: tracing/glyphs.txt: there is no glyph '%'"},
      {"kind capital\nA emoji:1F34E voice/no_such_clip", "entry \"A\", clip:"},
      {"kind capital\nA nokind:1 voice/trace_a_apple", "entry \"A\", picture:"},
  };
  ExpectRefused(cases, [](const char* text) { ParseCatalogueList(text, "l.txt"); });
}

TEST_F(CatalogueListTest, AWordIsACompoundOfItsLetters) {
  StartEngine();
  auto entries = ParseCatalogueList("kind word\ncat emoji:1F431 voice/word_cat\n", "l.txt");
  ASSERT_EQ(entries.size(), 1u);
  const GameObject& word = *entries[0].gamePrefab;
  EXPECT_EQ(word.name, "cat-Word");
  auto* compound = word.GetComponent<CompoundShape>();
  ASSERT_NE(compound, nullptr);
  ASSERT_EQ(compound->shapes.size(), 3u);
  const GameObject& c = compound->shapes[0]->gameObject();
  EXPECT_EQ(c.name, "c-Lower");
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
  engine.reset();
  StartEngine();
  const GameObject& cat = *ShapeTemplate(ShapeKind::Word, "cat", 0);
  const GameObject& hand = *cat.GetChild(0)->GetChild(0);
  ASSERT_EQ(hand.name, "TracingHand");
  const Sprite* sprite = hand.GetComponent<SpriteRenderer>()->sprite;
  const auto& sprites = engine->assets().sprites;
  EXPECT_TRUE(std::any_of(sprites.begin(), sprites.end(), [&](const auto& kept) { return kept.second.get() == sprite; }))
      << "the hint hand's sprite is not the current engine's";
}

TEST(TraceOptionTest, ChoosesACatalogueEntryAndTheTracingScene) {
  game::CommandLine c = game::ParseCommandLine({"--trace", "words:3"});
  EXPECT_EQ(c.traceCatalogue, "words");
  EXPECT_EQ(c.traceEntry, 3);
  EXPECT_EQ(c.scene, "Game");
  EXPECT_EQ(game::ParseCommandLine({"--trace", "numbers:8", "--scene", "Main"}).scene, "Main");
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
  const Case cases[] = {
      {"capitals:25", 0, ""},
      {"capitals:26", 2, "pipwick: --trace capitals:26: the catalogue capitals has 26 entries (0 to 25)\n"},
      {"numbers:101", 2, "the catalogue numbers has 101 entries (0 to 100)"},
  };
  ScratchDir dir;
  std::ofstream(dir.path() / "check.play") << "expect-scene Game\n";
  for (const Case& c : cases) {
    GameRun run = RunGame("--headless --script " + (dir.path() / "check.play").string() + " --data-dir " +
                          (dir.path() / c.choice).string() + " --trace " + c.choice);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.choice << ": " << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.choice << ": " << run.output;
  }
}

}  // namespace
}  // namespace pw::test
