// The collider-driven tracing aids and the intro's sound switches.
#include <string>

#include "tracing_test.h"

namespace pw::test {
namespace {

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
  Component& code = *checker.components().front();
  EXPECT_TRUE(Logged("Add Value : 0.250000"));
  EXPECT_TRUE(At("Checker/1").activeSelf());
  EXPECT_FALSE(At("Checker/3").activeSelf());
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
