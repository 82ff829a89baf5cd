// The collider-driven tracing aids and the intro's sound switches.
#include <string>

#include "tracing_test.h"

namespace pw::test {
namespace {

// Checks a fixture scene of tracing aids, then the Game scene itself, by putting the engine in a
// known state, advancing frames and comparing what the components left behind. The AidsTest cases
// share one pattern: SetUp loads the fixture and steps a frame, and objects are then looked up by
// name. Cases about sound, the intro's hand and the counter choose an entry before the scene runs,
// because the scene takes its shape from that choice.
class AidsTest : public TracingTest {
 protected:
  void SetUp() override {
    TracingTest::SetUp();
    fixture = &LoadFixture("tracing_aids.json");
    engine->Tick();
  }
  GameObject& At(const std::string& name) { return *fixture->Find(name); }
  Image& ImageAt(const std::string& name) { return *At(name).GetComponent<Image>(); }

  GameObject* fixture = nullptr;
};

TEST_F(AidsTest, ACheckerFillsByItsCheckpointsAndShowsTheNextShapeWhenFull) {
  GameObject& checker = At("Checker");
  checker.SetActive(true);
  // The component under test must stay first on Checker in the fixture, as it is picked by
  // position and driven by method name.
  Component& code = *checker.components().front();
  EXPECT_TRUE(Logged("Add Value : 0.250000"));
  EXPECT_TRUE(At("Checker/1").activeSelf());
  EXPECT_FALSE(At("Checker/3").activeSelf());
  // Progress counts in steps of 0.25, the value logged on activation: 2 gives a fill of 0.5 and 4
  // gives 1. The twenty ticks leave time for the fill to arrive.
  code.Call("AddProgress", Value(2));
  for (int i = 0; i < 20; ++i) engine->Tick();
  EXPECT_FLOAT_EQ(ImageAt("Fill").fillAmount, 0.5f);
  EXPECT_TRUE(At("Checker/3").activeSelf()) << "the checkpoint after the one passed opens";
  code.Call("AddProgress", Value(4));
  for (int i = 0; i < 20; ++i) engine->Tick();
  EXPECT_TRUE(At("NextShape").activeSelf());
  EXPECT_EQ(ImageAt("Fill").fillAmount, 1);
  EXPECT_FALSE(checker.activeSelf());
}

TEST_F(AidsTest, ASecondImageTakesOverAFillAndARadialGuardSwitchesItsSides) {
  EXPECT_NEAR(ImageAt("Second").fillAmount, 0.55f, 1e-6);
  EXPECT_EQ(ImageAt("Start").color.a, 0);
  EXPECT_FALSE(At("Right").activeSelf());
  EXPECT_TRUE(At("Left").activeSelf());
}

TEST_F(AidsTest, WithSoundOffAndMusicOnTheEffectsAreOffAndTheMusicPlaysFromTheStart) {
  prefs().SetInt("Sound", 0);
  prefs().SetInt("Music", 1);
  ChooseEntry("capitals", 0);
  Load("Game");
  RunTo(0.1);
  EXPECT_FALSE(Object("/AllSources").activeSelf());
  EXPECT_TRUE(Object("/BgSound").activeSelf());
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// The cursor hand is hidden while the shape zooms in, then waits at the first stroke's start.
TEST_F(TracingTest, TheIntroShowsTheCursorHandAtTheFirstStartOnceTheShapeIsIn) {
  ChooseEntry("capitals", 0);
  Load("Game");
  RunTo(1);
  // The hand is hidden by a zero scale, so its active flag would tell nothing here.
  EXPECT_EQ(controller().hand->localScale().x, 0);
  EXPECT_FALSE(engine->FindObjectOfType<GamePlay>()->FirstTime);
  StartTracing("capitals", 0);
  EXPECT_EQ(controller().hand->localScale(), controller().cursorDefaultSize);
  Vec2 hand = controller().hand->position().xy(), start = stroke(0).firstNumber->position().xy();
  EXPECT_NEAR(hand.x, start.x, 1e-3);
  EXPECT_NEAR(hand.y, start.y, 1e-3);
}

TEST_F(TracingTest, TheCounterNamesTheNumberShownOrTheLettersPlace) {
  // Numbers start at zero, so index 8 reads 8 and the total is 100 for 101 entries. Other topics
  // show the index plus one: capitals 2 is the third of 26.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"numbers", 8, "8/100"}, {"numbers", 0, "0/100"}, {"capitals", 2, "3/26"}, {"words", 24, "25/25"}};
  for (auto [catalogue, index, text] : cases) {
    SCOPED_TRACE(catalogue);
    StartTracing(catalogue, index);
    EXPECT_EQ(controller().shapeOrder->text, text);
  }
}

}  // namespace
}  // namespace pw::test
