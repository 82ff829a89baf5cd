// Matching game 1 on its real scene: pictures onto their frames, the spoken names found whatever
// their case, a filled frame and a wrong frame refusing, and the sound switch stored as 2.
#include "platform/animation/animator.h"
#include "quiz/frame/quiz_frame.h"
#include "quiz/matching/concept2_match.h"
#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

class MatchingGame1 : public QuizTest {
 protected:
  Concept2_match& StartMatching(int sound = 0) {
    Concept2_match& g = StartGame<Concept2_match>("Matching1", sound);
    RunTo(1);
    return g;
  }
  GameObject& Panel(int i) { return Object("/Canvas/Frames/Frame" + std::to_string(i) + "/Panel" + std::to_string(i)); }
  GameObject& Inner(int i) { return Object("/Canvas/Frames/Frame" + std::to_string(i) + "/Panel" + std::to_string(i) + "/Inner"); }
  Vec3 SlotOf(Concept2_match& g, int i) { return g.Pos[g.Pos2[i]]->localPosition(); }
};

TEST_F(MatchingGame1, EachPictureBelongsToItsFrameAndEveryQuestionTakesThreeNewPictures) {
  Concept2_match& g = StartMatching();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ImageName(g.FruitsObj[i].get()), ImageName(&Inner(i)));
    EXPECT_FALSE(Inner(i).activeSelf());
    EXPECT_EQ(g.DropPanels[i]->sprite, g.Frames[g.QuizNo[i]]);
  }
  EXPECT_EQ(g.currentNumber, 3);
}

TEST_F(MatchingGame1, ARightDropShowsThePictureInItsFrameAndSpeaksItsName) {
  Concept2_match& g = StartMatching(1);
  std::string name = ImageName(g.FruitsObj[2].get());
  DragTo(*g.FruitsObj[2], Panel(2));
  EXPECT_EQ(Concept2_match::Chances, 1);
  EXPECT_EQ(Concept2_match::NameObject, name);
  EXPECT_FALSE(g.FruitsObj[2]->activeSelf());
  EXPECT_TRUE(Inner(2).activeSelf());
  EXPECT_TRUE(Logged("Sound Found : " + name));
  EXPECT_TRUE(g.Source22->isPlaying());
}

// A wrong frame, and the right picture on a frame that is already filled: refused, the frame
// shakes, the picture goes back to its slot and nothing is counted.
TEST_F(MatchingGame1, AWrongOrAFilledFrameRefusesAndThePictureGoesBackToItsSlot) {
  Concept2_match& g = StartMatching();
  DragTo(*g.FruitsObj[0], Panel(0));
  ASSERT_EQ(Concept2_match::Chances, 1);
  quiz::SetPicture(*g.FruitsObj[1], g.Images[g.QuizNo[0]]);  // the same picture again
  for (int panel : {0, 2}) {
    SCOPED_TRACE(panel);
    DragTo(*g.FruitsObj[1], Panel(panel));
    EXPECT_EQ(Concept2_match::Chances, 1);
    EXPECT_EQ(Panel(panel).GetComponent<Animator>()->currentState(), "Shake");
    RunTo(Now() + 0.5);
    EXPECT_TRUE(g.FruitsObj[1]->activeSelf());
    EXPECT_NEAR(g.FruitsObj[1]->localPosition().x, SlotOf(g, 1).x, 0.5f);
    EXPECT_NEAR(g.FruitsObj[1]->localPosition().y, SlotOf(g, 1).y, 0.5f);
    EXPECT_FALSE(Inner(2).activeSelf());
  }
  EXPECT_TRUE(g.OnlyOnce);  // a wrong drop ends the hints for the scene
}

// The spoken name is the first clip whose name matches the picture's, whatever the case of either.
TEST_F(MatchingGame1, TheSpokenNameIsFoundWhateverTheCase) {
  Concept2_match& g = StartMatching(1);
  const struct {
    const char* picture;
    const char* clip;  // null: none found
  } cases[] = {{"FRUIT_APPLE", "voice/fruit_apple"}, {"fruit_apple", "voice/fruit_apple"},
               {"Obj_Dog", "voice/obj_dog"}, {"Apple", nullptr}, {"", nullptr}};
  for (auto c : cases) {
    SCOPED_TRACE(c.picture);
    g.Source22->Stop();
    g.Source22->clip = nullptr;
    Concept2_match::NameObject = c.picture;
    g.FindObject();
    EXPECT_EQ(g.Source22->clip ? g.Source22->clip->key : "", c.clip ? c.clip : "");
    EXPECT_EQ(g.Source22->isPlaying(), c.clip != nullptr);
  }
}

// "Sound" stored as 2 is off for every sound but the spoken name, which only a stored 0 silences.
TEST_F(MatchingGame1, SoundStoredAsTwoSpeaksTheNameOnly) {
  for (int sound : {2, 0}) {
    SCOPED_TRACE(sound);
    Restart();
    Concept2_match& g = StartMatching(sound);
    DragTo(*g.FruitsObj[0], Panel(0));
    EXPECT_EQ(g.Source22->isPlaying(), sound == 2);
    EXPECT_EQ(g.Source->lastOneShot(), nullptr);  // no correct sound
    g.PlayBlob();
    EXPECT_FALSE(g.source2->isPlaying());
  }
}

TEST_F(MatchingGame1, TheLastQuestionEndsWithoutAnAppreciationOrTalkAndTheGameOverASecondLater) {
  Concept2_match& g = StartMatching(1);
  g.TotalQuiz = 1;
  for (int i = 0; i < 3; ++i) DragTo(*g.FruitsObj[i], Panel(i));
  ASSERT_TRUE(Logged("Change Quiz"));
  double won = Now();
  RunTo(won + 0.9);
  EXPECT_NE(g.Monkey->currentState(), "Talk");
  EXPECT_FALSE(Logged("GameOver"));
  RunTo(won + 1.1);
  EXPECT_TRUE(Logged("GameOver"));
}

TEST_F(MatchingGame1, TheBackKeyLeadsFromEachMatchingGameToTheMenu) {
  for (const char* scene : {"Matching1", "Matching2", "Matching3"}) {
    SCOPED_TRACE(scene);
    Restart();
    Switches(0, 0, 1);
    Load(scene);
    RunTo(1);
    PressBack();
    RunTo(Now() + 0.1);
    EXPECT_EQ(engine->activeScene()->buildIndex(), 0);
  }
}

}  // namespace
}  // namespace pw::test
