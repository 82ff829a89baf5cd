// Comparison game 2 on its real scene: its start, the questions it asks, the hint that only a
// spoken prompt arms, wrong and right drops, and its end.
#include "quiz/frame/quiz_frame.h"
#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

// Plays Concept2_Com on its real scene. The tests find a picture by the size at the end of its
// image name and not by its place in FruitsObj, and match it to the panel with the same letter.
class ComparisonGame2 : public QuizTest {
 protected:
  static constexpr double kFirstQuestion = 7.3;  // the scene starts it once the opening prompt is said
  Concept2_Com& StartComparison(int sound = 0) { return StartGame<Concept2_Com>("Comparison2", sound); }
  // Takes what follows the last dash, so a name ending in -S leads to PanelS and a dash earlier in
  // the name does no harm.
  GameObject& PanelFor(const GameObject& picture) {
    std::string name = ImageName(&picture);
    return Object("/Canvas/Panels/Panel" + name.substr(name.rfind('-') + 1));
  }
  // The picture of a size ("S", "M", "L") in this question.
  GameObject& OfSize(Concept2_Com& g, const std::string& key) {
    // The result holds for the current question only; after a change of question the tests call
    // this again.
    for (const Ref<GameObject>& o : g.FruitsObj)
      if (ImageName(o.get()).ends_with("-" + key)) return *o;
    throw std::runtime_error("no picture of size " + key);
  }
  // Ticks until the engine clock reaches the given time, which is a point in time and not a
  // duration. It looks after every tick, so a hand that came and went is still reported.
  bool HandShowsBy(Concept2_Com& g, double seconds) {
    bool shown = false;
    while (Now() < seconds) {
      engine->Tick();
      shown = shown || g.Hands->activeSelf();
    }
    return shown;
  }
};

TEST_F(ComparisonGame2, TheBluePaddleStandsUntilTheFirstQuestionWhichAsksEveryQuizNoEntry) {
  Concept2_Com& g = StartComparison();
  // Set before the first question, which replaces it with the number of entries in QuizNo.
  g.TotalQuiz = 3;  // what the scene sets has no effect
  RunTo(7);
  EXPECT_TRUE(g.BluePaddle->activeSelf());
  EXPECT_EQ(g.CurrentQuiz, 0);
  RunTo(kFirstQuestion);
  EXPECT_FALSE(g.BluePaddle->activeSelf());
  EXPECT_EQ(g.TotalQuiz, static_cast<int>(g.QuizNo.size()));
  EXPECT_EQ(g.CurrentQuiz, 1);
  // The sizes at their own size and half as large again.
  for (const char* key : {"S", "M", "L"}) {
    GameObject& o = OfSize(g, key);
    EXPECT_FLOAT_EQ(o.localScale().x, 1.5f) << key;
    EXPECT_EQ(o.GetComponent<RectTransform>()->sizeDelta, o.GetComponent<Image>()->sprite->size()) << key;
  }
}

TEST_F(ComparisonGame2, OnlyTheSpokenPromptArmsTheHint) {
  for (int sound : {0, 1}) {
    SCOPED_TRACE(sound);
    Concept2_Com& g = StartComparison(sound);
    RunTo(4.9);
    EXPECT_FALSE(g.StarT);
    engine->input().SetPointer({100, 100}, true);  // a touch before the prompt does not count
    engine->Tick();
    engine->input().SetPointer({100, 100}, false);
    // If the early touch had counted, it would have switched the hint off and the hand would stay
    // away even with sound on.
    EXPECT_EQ(HandShowsBy(g, 12), sound == 1);
    EXPECT_EQ(g.StarT, sound == 1);
  }
}

TEST_F(ComparisonGame2, AWrongDropSendsThePictureBackCountsNothingAndSwitchesHintsOff) {
  Concept2_Com& g = StartComparison();
  RunTo(kFirstQuestion + 0.1);
  g.StarT = false;  // so that the touch itself does not switch them off
  GameObject& small = OfSize(g, "S");
  Vec3 slot = small.localPosition();
  DragTo(small, Object("/Canvas/Panels/PanelL"));
  EXPECT_TRUE(Logged("Letter Not Allowed"));
  EXPECT_EQ(Concept2_Com::Chances, 0);
  // The wrong drop sets this by itself, as StarT was cleared before the drag; the next test shows
  // that right drops leave it false.
  EXPECT_TRUE(g.OnlyOnce);
  RunTo(Now() + 0.6);
  EXPECT_TRUE(small.activeSelf());
  EXPECT_NEAR(small.localPosition().x, slot.x, 0.5f);
  EXPECT_NEAR(small.localPosition().y, slot.y, 0.5f);
  // The picture must also be back at the question's scale of 1.5, not just in its place.
  EXPECT_FLOAT_EQ(small.localScale().x, 1.5f);
  for (const auto& o : g.FruitsObj) EXPECT_TRUE(quiz::Draggable(*o)) << o->name;
}

TEST_F(ComparisonGame2, ARightDropShowsOnlyThisQuestionsPictureInThePanel) {
  Concept2_Com& g = StartComparison();
  RunTo(kFirstQuestion + 0.1);
  g.StarT = false;
  // Finishes the first question, so that every panel has already shown a fruit when the second one
  // begins.
  for (const char* key : {"S", "M", "L"}) DragTo(OfSize(g, key), Object(std::string("/Canvas/Panels/Panel") + key));
  EXPECT_FALSE(g.OnlyOnce);  // right drops leave the hint as it was
  ASSERT_TRUE(Logged("CHange Quiz"));
  RunTo(Now() + 1.1);
  GameObject& small = OfSize(g, "S");
  std::string fruit = ImageName(&small).substr(0, ImageName(&small).find('-'));
  DragTo(small, PanelFor(small));
  GameObject& inside = Object("/Canvas/Panels/PanelS/Body/Inside");
  // Checks every child both ways: the one named after the fruit must be on and all the others off.
  for (int i = 0; i < inside.childCount(); ++i)
    EXPECT_EQ(inside.GetChild(i)->activeSelf(), inside.GetChild(i)->name == fruit) << inside.GetChild(i)->name;
}

TEST_F(ComparisonGame2, TheEndHidesTheGameShowsTheRedPaddleAndThenTheSecondPanel) {
  // Each row pairs a sound setting with the panels expected just before the second panel is due:
  // both with sound off, only the effect with it on.
  const std::pair<int, std::vector<const char*>> cases[] = {{0, {"GameOverPnl", "GameOverEffect"}},
                                                            {1, {"GameOverEffect"}}};
  for (const auto& [sound, shown] : cases) {
    SCOPED_TRACE(sound);
    // Without this the "GameOver" logged in the first round would end the second round's wait at
    // once.
    Debug::Clear();
    Concept2_Com& g = StartComparison(sound);
    // One entry makes the first question the last. It must be set before that question starts,
    // when TotalQuiz is taken from the size of this list.
    g.QuizNo = {4};
    RunTo(kFirstQuestion + 0.1);
    for (const char* key : {"S", "M", "L"}) DragTo(OfSize(g, key), Object(std::string("/Canvas/Panels/Panel") + key));
    double won = Now();
    while (!Logged("GameOver") && Now() < won + 2) engine->Tick();
    ASSERT_TRUE(Logged("GameOver"));
    // Measured from the tick that logged the end; the later checks count from here: 4.7 seconds is
    // just before the second panel, 5.05 just after it, and by 7 the next scene is active.
    double over = Now();
    EXPECT_TRUE(g.RedPaddle->activeSelf());
    EXPECT_FALSE(Object("/Canvas/Fruits").activeSelf());
    EXPECT_FALSE(Object("/Canvas/Panels").activeSelf());
    RunTo(over + 4.7);
    for (const char* panel : {"GameOverPnl", "GameOverEffect"}) {
      // The string_view makes find compare the text; two plain pointers would be compared by
      // address.
      bool expected = std::find(shown.begin(), shown.end(), std::string_view(panel)) != shown.end();
      EXPECT_EQ(Object(std::string("/Canvas/") + panel).activeSelf(), expected) << panel;
    }
    EXPECT_FALSE(g.GameOverPnl2->activeSelf());
    RunTo(over + 5.05);
    if (sound == 1) {
      EXPECT_TRUE(g.GameOverPnl2->activeSelf());
    }
    RunTo(over + 7);
    EXPECT_EQ(engine->activeScene()->buildIndex(), Concept2_Com::kNextScene);
  }
}

}  // namespace
}  // namespace pw::test
