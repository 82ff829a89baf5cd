// Comparison game 1 on its real scene: the fruit's name, right and wrong drops, the hover
// highlight and the last question.
#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "quiz/frame/quiz_frame.h"
#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

// Plays Concept1_Com on its real scene. FruitsObj2 holds the question's pictures in the order
// small, medium, large, and their image names end in -S, -M and -L. The panels carry the same
// letters, so picture i belongs to the panel named by letter i of "SML".
class ComparisonGame1 : public QuizTest {
 protected:
  Concept1_Com& StartComparison(int sound = 0) { return StartGame<Concept1_Com>("Comparison1", sound); }
  GameObject& Body(const std::string& key) { return Object("/Canvas/Panels/Panel" + key + "/Body"); }
};

TEST_F(ComparisonGame1, TheSmallPicturesNameIsShownInCapitalsDuringTheIntro) {
  Concept1_Com& g = StartComparison();
  RunTo(0.1);
  std::string small = ImageName(g.FruitsObj2[0].get());
  // The image name is the fruit, a dash and the size, so the text before the dash is the fruit.
  std::string fruit = small.substr(0, small.find('-'));
  EXPECT_EQ(ImageName(g.FruitsObj2[1].get()), fruit + "-M");
  EXPECT_EQ(ImageName(g.FruitsObj2[2].get()), fruit + "-L");
  std::string capitals = fruit;
  // toupper is undefined for negative values, which a plain char may have, hence the cast to
  // unsigned char.
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The text is already set at 0.1 seconds while its object is still hidden; the checks after this
  // follow it being shown and hidden again.
  EXPECT_EQ(g.FruitTxt->text, capitals);
  EXPECT_FALSE(g.FruitTxt->gameObject().activeSelf());
  RunTo(1.5);
  EXPECT_TRUE(g.FruitTxt->gameObject().activeSelf());
  EXPECT_TRUE(g.LockPnl->activeSelf());
  RunTo(3.8);
  EXPECT_FALSE(g.FruitTxt->gameObject().activeSelf());
  EXPECT_FALSE(g.LockPnl->activeSelf());
}

TEST_F(ComparisonGame1, AWrongDropShakesThePanelAndSendsThePictureBack) {
  Concept1_Com& g = StartComparison();
  // The lock panel is up during the intro and gone by 3.8 seconds, so the tests that drag wait
  // until 4.
  RunTo(4);
  GameObject& medium = *g.FruitsObj2[1];
  // Read before the drag, because this is the place the picture must glide back to.
  Vec3 slot = medium.localPosition();
  DragTo(medium, Object("/Canvas/Panels/PanelS"));
  EXPECT_TRUE(Logged("Letter Not Allowed"));
  EXPECT_EQ(Concept1_Com::Chances, 0);
  EXPECT_EQ(Body("S").GetComponent<Animator>()->currentState(), "Shake");
  // The times add up from the drop: red at 0.1 seconds, the picture back in its slot at 0.5, and
  // the panel white again at 0.7.
  RunTo(Now() + 0.1);
  EXPECT_LT(Body("S").GetComponent<Image>()->color.g, 0.6f);  // it flashes red, seen without the sound
  RunTo(Now() + 0.4);
  EXPECT_TRUE(medium.activeSelf());
  EXPECT_NEAR(medium.localPosition().x, slot.x, 0.5f);
  EXPECT_NEAR(medium.localPosition().y, slot.y, 0.5f);
  // A refused drop must leave all the pictures free to be dragged for the next try.
  for (const auto& o : g.FruitsObj) EXPECT_TRUE(quiz::Draggable(*o)) << o->name;
  RunTo(Now() + 0.2);
  EXPECT_EQ(Body("S").GetComponent<Image>()->color, (Color{1, 1, 1, 1}));
}

TEST_F(ComparisonGame1, ARightDropRevealsTheFruitInThePanel) {
  Concept1_Com& g = StartComparison();
  RunTo(4);
  std::string small = ImageName(g.FruitsObj2[0].get());
  DragTo(*g.FruitsObj2[0], Object("/Canvas/Panels/PanelS"));
  EXPECT_EQ(Concept1_Com::Chances, 1);
  EXPECT_FALSE(g.FruitsObj2[0]->activeSelf());
  // Inside holds a child named after the fruit, and the drop switches that one on in place of the
  // dragged picture.
  EXPECT_TRUE(Object("/Canvas/Panels/PanelS/Body/Inside/" + small.substr(0, small.find('-'))).activeSelf());
}

TEST_F(ComparisonGame1, APictureOverAPanelHighlightsIt) {
  Concept1_Com& g = StartComparison();
  RunTo(4);
  Vec2 from = ScreenCentre(*g.FruitsObj2[0]), over = ScreenCentre(Body("M"));
  // The pointer is moved by hand because the picture has to be held over the panel while the
  // highlight is checked. The tick before the move lets the press be seen on the picture itself.
  engine->input().SetPointer(from, true);
  engine->Tick();
  engine->input().SetPointer(over, true);
  RunTo(Now() + 0.3);
  EXPECT_TRUE(Object("/Canvas/Panels/PanelM/Body/Highlight").activeSelf());
  EXPECT_NEAR(Body("M").localScale().x, 1.1f, 1e-4f);
  EXPECT_FALSE(Object("/Canvas/Panels/PanelS/Body/Highlight").activeSelf());
  // The small picture is let go over the medium panel, so this is a wrong drop and the picture
  // must leave the panel again.
  engine->input().SetPointer(over, false);
  RunTo(Now() + 0.5);  // refused, it glides back out of the panel
  EXPECT_FALSE(Object("/Canvas/Panels/PanelM/Body/Highlight").activeSelf());
  EXPECT_EQ(Body("M").localScale().x, 1);
}

TEST_F(ComparisonGame1, TheLastQuestionEndsWithoutAnAppreciationAndTheGameOverASecondLater) {
  // Sound is on, since silence would prove nothing about the missing appreciation with it off.
  Concept1_Com& g = StartComparison(1);
  // Makes the first question the last one, so three right drops end the game.
  g.TotalQuiz = 1;
  RunTo(4);
  for (int i = 0; i < 3; ++i) DragTo(*g.FruitsObj2[i], Object(std::string("/Canvas/Panels/Panel") + "SML"[i]));
  ASSERT_TRUE(Logged("Change Quiz"));
  double won = Now();
  RunTo(won + 0.5);
  EXPECT_FALSE(g.Source222->isPlaying());
  EXPECT_EQ(g.Monkey->currentState(), "Talk");
  EXPECT_FALSE(Logged("GameOver"));
  RunTo(won + 1.1);
  EXPECT_TRUE(Logged("GameOver"));
  RunTo(won + 1.3);
  EXPECT_TRUE(g.Source222->isPlaying());  // the game over's own appreciation
}

TEST_F(ComparisonGame1, APanelShowsOnlyThisQuestionsFruit) {
  Concept1_Com& g = StartComparison();
  RunTo(4);
  for (int i = 0; i < 3; ++i) DragTo(*g.FruitsObj2[i], Object(std::string("/Canvas/Panels/Panel") + "SML"[i]));
  ASSERT_TRUE(Logged("Change Quiz"));
  // The pictures have changed by now, so the small one's name must be read again below.
  RunTo(Now() + 1.2);  // the second question
  std::string small = ImageName(g.FruitsObj2[0].get());
  // Lists the active children of a panel's Inside, so a fruit left over from the first question
  // would show up by name.
  auto shown = [this](const std::string& key) {
    std::vector<std::string> names;
    GameObject& inside = Object("/Canvas/Panels/Panel" + key + "/Body/Inside");
    for (int i = 0; i < inside.childCount(); ++i)
      if (inside.GetChild(i)->activeSelf()) names.push_back(inside.GetChild(i)->name);
    return names;
  };
  for (const char* key : {"S", "M", "L"}) EXPECT_TRUE(shown(key).empty()) << key;
  // Waits out the second question's intro before dragging.
  RunTo(Now() + 4);
  DragTo(*g.FruitsObj2[0], Object("/Canvas/Panels/PanelS"));
  EXPECT_EQ(shown("S"), std::vector<std::string>{small.substr(0, small.find('-'))});
}

TEST_F(ComparisonGame1, TheHintHandDragsTheMediumPictureToTheMediumPanel) {
  // Each seed puts the medium picture in another slot.
  for (unsigned seed : {1u, 2u, 3u, 5u}) {
    SCOPED_TRACE(seed);
    // The seed must be set before the scene starts, because the slots are dealt out during the
    // start.
    Random::Seed(seed);
    Concept1_Com& g = StartComparison();
    // Fetched anew in each round, since StartComparison begins the game again. The loop below
    // gives up at 6 seconds, so a hint that never comes fails the assertion and does not hang the
    // test.
    GameObject& medium = *g.FruitsObj2[1];
    while (!g.Hands->activeSelf() && Now() < 6) engine->Tick();
    ASSERT_TRUE(g.Hands->activeSelf());
    EXPECT_NEAR(g.Hands->position().x, quiz::WorldCentre(medium).x, 15);
    EXPECT_NEAR(g.Hands->position().y, quiz::WorldCentre(medium).y, 15);
    // The hand must have reached the panel 1.3 seconds after it appeared; it is allowed 15 units
    // off at the start but only 1 at the end.
    RunTo(Now() + 1.3);
    Vec3 panel = quiz::WorldCentre(Object("/Canvas/Panels/PanelM"));
    EXPECT_NEAR(g.Hands->position().x, panel.x, 1);
    EXPECT_NEAR(g.Hands->position().y, panel.y, 1);
  }
}

TEST_F(ComparisonGame1, WithSoundOnTheNameAndThenThePromptAreSaidAsEachQuestionStarts) {
  Concept1_Com& g = StartComparison(1);
  ASSERT_NE(g.Prompt, nullptr);
  for (int question = 0; question < 2; ++question) {
    SCOPED_TRACE(question);
    double start = Now();
    RunTo(start + 0.3);
    EXPECT_TRUE(g.Source->isPlaying());
    EXPECT_FALSE(g.PromptSource->isPlaying());
    // The name has had its full clip length by now, so the prompt must have taken over.
    RunTo(start + 0.3 + g.Source->clip->length);
    EXPECT_TRUE(g.PromptSource->isPlaying());
    EXPECT_EQ(g.PromptSource->clip, g.Prompt);
    RunTo(start + 4.5);
    for (int i = 0; i < 3; ++i) DragTo(*g.FruitsObj2[i], Object(std::string("/Canvas/Panels/Panel") + "SML"[i]));
    // The next round takes its start time here, so the second question has to begin saying its
    // name close to 2.5 seconds after the last drop.
    RunTo(Now() + 2.5);
  }
}

TEST_F(ComparisonGame1, WithSoundOffNothingIsSaid) {
  Concept1_Com& g = StartComparison(0);
  RunTo(4);
  EXPECT_FALSE(g.PromptSource->isPlaying());
  // Asking for the prompt directly gives 0 too, so it is the sound setting and not the timing that
  // keeps it quiet.
  EXPECT_EQ(g.SayPrompt(), 0);
}

}  // namespace
}  // namespace pw::test
