// Tracing through real input: every catalogue entry to completion, and what a finger that
// strays, lifts or runs on does to the strokes.
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "tracing/audio_sources.h"
#include "tracing/stroke_geometry.h"
#include "tracing_test.h"

namespace pw::test {
namespace {

// The index counts from 0 within its catalogue. GoogleTest finds PrintTo by argument lookup and
// shows a failing entry as "smalls:3" instead of raw bytes.
struct Entry {
  std::string catalogue;
  int index;
  friend void PrintTo(const Entry& e, std::ostream* out) { *out << e.catalogue << ":" << e.index; }
};

// The sizes are written out here, 178 entries in all, so a catalogue that grows needs its number
// raised to have its new entries traced.
std::vector<Entry> AllEntries() {
  std::vector<Entry> out;
  // The first pair spells out its type, from which the list's element type is deduced; the bare
  // braces after it could not supply one.
  for (auto [catalogue, size] : {std::pair<const char*, int>{"numbers", 101}, {"capitals", 26}, {"smalls", 26},
                                 {"words", 25}})
    for (int i = 0; i < size; ++i) out.push_back({catalogue, i});
  return out;
}

// The fixture comes from TracingTest, so the parameter is added through the interface class rather
// than TestWithParam.
class EveryEntryTest : public TracingTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(EveryEntryTest, TracesToCompletion) {
  StartTracing(GetParam().catalogue, GetParam().index);
  ASSERT_EQ(Play("trace-shape 0.4\n"), 0) << playErrors;
  EXPECT_TRUE(Logged("OnShapeComplete"));
  EXPECT_EQ(Problems(), "");
}

// Test names must be unique and may hold just letters, digits and underscores here, so the name is
// "numbers_7" and not the printed form with its colon.
INSTANTIATE_TEST_SUITE_P(Catalogues, EveryEntryTest, ::testing::ValuesIn(AllEntries()),
                         [](const auto& info) { return info.param.catalogue + "_" + std::to_string(info.param.index); });

// The entry's name is spoken once the shape has zoomed in, on the voice channel, and only with
// sound on.
TEST_F(TracingTest, TheEntrysNameIsSpokenAsItsShapeAppears) {
  struct Case {
    const char* catalogue;
    int index;
    const char* clip;
  };
  const Case cases[] = {{"capitals", 0, "voice/trace_a_apple"},
                        {"smalls", 23, "voice/trace_x_fox"},
                        {"words", 0, "voice/word_cat"},
                        {"numbers", 7, "voice/number_7"}};
  for (const Case& c : cases)
    for (int sound : {1, 0}) {
      SCOPED_TRACE(std::string(c.catalogue) + " sound " + std::to_string(sound));
      // Set before the scene starts, because the name is spoken during the intro that StartTracing
      // runs through.
      prefs().SetInt("Sound", sound);
      StartTracing(c.catalogue, c.index);
      // Looked up after loading, so that it is the source of the scene now running.
      const AudioSource& voice = *AudioSources::instance->audioSources.at(1);
      EXPECT_EQ(voice.isPlaying(), sound == 1);
      if (sound == 1) {
        // A missing clip becomes an empty key, which fails the comparison instead of dereferencing
        // null.
        EXPECT_EQ(voice.clip ? voice.clip->key : "", c.clip);
      }
    }
}

// Capital L: the stem from the top down, then the foot from left to right.
class StrokeBehaviourTest : public TracingTest {
 protected:
  // The routes are world points of capital L. Tests that load the same entry again go on using
  // them; another entry would need new ones.
  void SetUp() override {
    TracingTest::SetUp();
    StartTracing("capitals", 11);
    ASSERT_EQ(shape().gameObject().name, "L-Upper");
    stem = StrokeRoute(stroke(0));
    foot = StrokeRoute(stroke(1));
  }
  // The finger, held down, through `fraction` of a straight stroke in `frames` frames.
  void Along(const std::vector<Vec2>& route, float from, float to, int frames = 20) {
    // Starts at 1, so the point at `from` is not sent: 0 to 0.5 in 20 frames goes 0.025, 0.05 and
    // on to 0.5. Just the route's ends are used, so a curved stroke would be cut across.
    for (int i = 1; i <= frames; ++i) {
      float f = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
      PointerAt(route.front() + (route.back() - route.front()) * f, true);
    }
  }
  void Lift(Vec2 at) { PointerAt(at, false); }

  std::vector<Vec2> stem, foot;
};

TEST_F(StrokeBehaviourTest, LeavingTheOutlineDrainsTheStrokeAndTheNextTouchIsANewAttempt) {
  PointerAt(stem.front(), true);
  Along(stem, 0, 0.5f);
  EXPECT_NEAR(Ink(0), 0.5f, 0.02f);
  EXPECT_EQ(controller().counter, 1);
  // The finger leaves the shape while still pressed, which drops the stroke at once; the ink then
  // needs the frames below to drain.
  PointerAt(stem[1] + Vec2{3.5f, 2}, true);  // beside the stem, on no collider
  EXPECT_EQ(controller().path, nullptr);
  for (int i = 0; i < 40; ++i) PointerAt(stem[1] + Vec2{3.5f, 2}, true);
  EXPECT_EQ(Ink(0), 0) << "the ink drains";
  Lift(stem[1] + Vec2{3.5f, 2});
  PointerAt(stem.front(), true);
  EXPECT_EQ(controller().counter, 2);
  EXPECT_EQ(controller().path.get(), &stroke(0));
}

TEST_F(StrokeBehaviourTest, ALiftedFingerKeepsThePartialInk) {
  PointerAt(stem.front(), true);
  Along(stem, 0, 0.6f);
  Lift(stem.front() + (stem.back() - stem.front()) * 0.6f);
  // With the pointer up, these frames would show any draining. The ink must stay, unlike after a
  // slip.
  for (int i = 0; i < 30; ++i) engine->Tick();
  EXPECT_NEAR(Ink(0), 0.6f, 0.02f);
  EXPECT_FALSE(stroke(0).completed);
  PointerAt(stem.front(), true);
  // Touching the start again counts as a second attempt even though the stroke still held ink.
  EXPECT_EQ(controller().counter, 2);
  EXPECT_NEAR(Ink(0), 0, 0.02f) << "the ink follows the new pointer";
}

TEST_F(StrokeBehaviourTest, RunningOnIntoTheNextStrokeIsNoNewAttempt) {
  PointerAt(stem.front(), true);
  Along(stem, 0, 1);
  EXPECT_TRUE(stroke(0).completed);
  // No lift and no new press in between: the finger stands at the stem's end and the foot is taken
  // up from there.
  EXPECT_EQ(controller().path.get(), &stroke(1)) << "the foot begins where the stem ends";
  Along(foot, 0, 1);
  EXPECT_TRUE(stroke(1).completed);
  EXPECT_TRUE(shape().completed);
  EXPECT_EQ(controller().counter, 1);
}

TEST_F(StrokeBehaviourTest, ATouchOnTheOutlineSelectsNothing) {
  Vec2 middle = (stem.front() + stem.back()) * 0.5f;
  PointerAt(middle, true);
  EXPECT_EQ(controller().path, nullptr);
  EXPECT_EQ(controller().counter, 0);
  EXPECT_TRUE(shape().TraceStarted);
  // Sliding on to the stem's end from its middle must not fill it, since the press did not begin
  // at the start dot.
  Along(stem, 0.5f, 1);
  EXPECT_EQ(Ink(0), 0);
}

TEST_F(StrokeBehaviourTest, AStrokeSoundsOnlyWithSoundOn) {
  for (int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    prefs().SetInt("Sound", sound);
    StartTracing("capitals", 11);
    const AudioSource& source2 = *controller().Source2;
    PointerAt(stem.front(), true);
    Along(stem, 0, 1);
    engine->Tick();
    EXPECT_EQ(source2.isPlaying(), sound == 1);
    // With sound off the clip is not even assigned, which reads as an empty key.
    EXPECT_EQ(source2.clip ? source2.clip->key : "", sound == 1 ? "sfx/correct" : "");
  }
}

TEST_F(StrokeBehaviourTest, LeavingTheOutlineSoundsWrongWithSoundOn) {
  prefs().SetInt("Sound", 1);
  // SetUp has already started this entry, so it is loaded again with the sound setting in place.
  StartTracing("capitals", 11);
  PointerAt(stem.front(), true);
  Along(stem, 0, 0.3f);
  PointerAt(stem.front() + Vec2{4, -2}, true);
  // Asserted first, because the next check dereferences the clip.
  ASSERT_TRUE(controller().Source2->clip);
  EXPECT_EQ(controller().Source2->clip->key, "sfx/wrong");
  EXPECT_TRUE(controller().Source2->isPlaying());
}

// The stem is still unfinished here, so even a finger moved near the foot's own start must leave
// the foot empty.
TEST_F(StrokeBehaviourTest, AStrokeOutOfOrderIsNotBegun) {
  PointerAt(foot.back(), true);  // the foot's end, not a start
  PointerAt(foot.front() + Vec2{0, 0.1f}, true);
  Lift(foot.front());
  EXPECT_FALSE(stroke(1).completed);
  EXPECT_EQ(Ink(1), 0);
}


class ShapeOrderTest : public TracingTest {};

TEST_F(ShapeOrderTest, OnlyTheFirstUnfinishedStrokeIsCurrentUnderPriorityOrder) {
  StartTracing("capitals", 4);  // E: four strokes
  // The flag is set directly, without any tracing, to test the choice of the current stroke by
  // itself.
  stroke(0).completed = true;
  EXPECT_EQ(shape().GetCurrentPathIndex(), 1);
  EXPECT_TRUE(shape().IsCurrentPath(&stroke(1)));
  EXPECT_FALSE(shape().IsCurrentPath(&stroke(2)));
  EXPECT_FALSE(shape().IsCurrentPath(nullptr));
  // Without the order, stroke 2 counts as current although stroke 1 is unfinished.
  shape().enablePriorityOrder = false;
  EXPECT_TRUE(shape().IsCurrentPath(&stroke(2)));
}

TEST_F(ShapeOrderTest, TitlesComeFromTheShapeOrItsWord) {
  StartTracing("smalls", 1);
  EXPECT_EQ(shape().GetTitle(), "b");
  // The current shape is the letter c, yet its title is that of the whole word.
  StartTracing("words", 0);
  EXPECT_EQ(shape().gameObject().name, "c-Lower");
  EXPECT_EQ(shape().GetTitle(), "cat");
  EXPECT_EQ(controller().writeText->text, "Write the word 'cat'");
}

TEST_F(ShapeOrderTest, AWordMovesItsMarkerToTheNextLetter) {
  StartTracing("words", 0);  // cat
  CompoundShape& word = *controller().compoundShape;
  ASSERT_EQ(Play("trace 0.5\n"), 0) << playErrors;  // c has one stroke
  // One finished stroke completes the c, so the index moves from 0 to 1 and the controller must
  // hold that same letter.
  ASSERT_EQ(word.GetCurrentShapeIndex(), 1);
  EXPECT_EQ(controller().shape.get(), word.shapes[1].get());
  // Child 1 of a letter is its marker: off on the finished letter and on at the next.
  EXPECT_FALSE(word.shapes[0]->gameObject().GetChild(1)->activeSelf());
  EXPECT_TRUE(word.shapes[1]->gameObject().GetChild(1)->activeSelf());
  EXPECT_FALSE(word.IsCompleted());
  EXPECT_FALSE(controller().WinNew->activeSelf()) << "no celebration after a letter";
}

}  // namespace
}  // namespace pw::test
