// Counting game 3 on its real scene: the two stages, the slot rule, the voice and the restart.
#include "quiz/counting/concept3_count.h"
#include "quiz/frame/quiz_frame.h"
#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

// Drives the two stages of a question: the pictures are dropped one to a place, then come back and
// are dropped on the same places again. StartCounting fixes the number of pictures before the
// first question is built, Place finds a place in the box for that number, and FillStage does one
// whole stage. Stages follow each other after a delay, so time has to run between them. Counters
// and the restart flag are static, and the flag has to outlive a reload of the scene.
class CountingGame3 : public QuizTest {
 protected:
  // Every question asks for `count` pictures a stage; the first is built at 2.5 s.
  Concept3_count& StartCounting(int sound, int count) {
    Concept3_count& g = StartGame<Concept3_count>("Counting3", sound);
    // QuizNo holds the number less one, so 3 pictures need entries of 2. This has to happen before
    // 2.5 s, when the first question reads it.
    g.QuizNo.assign(g.QuizNo.size(), count - 1);
    RunTo(2.8);
    return g;
  }
  GameObject& Place(int count, int k) {
    // The box is named after its number of places: the first place for 7 pictures is Box7/Place0.
    return Object("/Canvas/Containers/Box" + std::to_string(count) + "/Place" + std::to_string(k));
  }
  // Fills the places of the current stage, one picture each.
  void FillStage(Concept3_count& g, int count) {
    for (int k = 0; k < count; ++k) DragTo(*g.FruitsObj[k], Place(count, k));
  }
};

TEST_F(CountingGame3, OnePicturePerStageCompletesEachStageWithOneDrop) {
  Concept3_count& g = StartCounting(0, 1);
  EXPECT_EQ(g.currentNumber, 1);
  EXPECT_FALSE(g.FruitsObj[1]->activeSelf());
  DragTo(*g.FruitsObj[0], Place(1, 0));
  EXPECT_EQ(Concept3_count::Number, 1);
  // The first stage alone does not win the question.
  EXPECT_FALSE(Logged("Change Quiz"));
  RunTo(Now() + 1.05);  // sound off: the second stage a second later
  EXPECT_TRUE(g.FruitsObj[0]->activeSelf());
  EXPECT_EQ(ImageName(g.FruitsObj[0].get()), "Asset 22-L");
  // The places are enlarged for the second stage, and the next question must set them back to 1.
  EXPECT_NEAR(Place(1, 0).localScale().y, 1.5f, 1e-5f);
  DragTo(*g.FruitsObj[0], Place(1, 0));
  EXPECT_TRUE(Logged("Change Quiz"));
  // The picture of the first stage stays visible when the second joins it in the place.
  EXPECT_TRUE(Object("/Canvas/Containers/Box1/Inside0/Asset 23").activeSelf());
  EXPECT_TRUE(Object("/Canvas/Containers/Box1/Inside0/Asset 22").activeSelf());
  RunTo(Now() + 0.35);  // the next question: normal places, empty again
  EXPECT_EQ(g.CurrentQuiz, 2);
  EXPECT_EQ(Place(1, 0).localScale().y, 1);
  EXPECT_FALSE(Object("/Canvas/Containers/Box1/Inside0/Asset 23").activeSelf());
}

TEST_F(CountingGame3, APlaceThatHoldsTheStagesPictureRefusesAnotherAndTheCountStays) {
  Concept3_count& g = StartCounting(0, 3);
  DragTo(*g.FruitsObj[0], Place(3, 0));
  // The place is taken in this stage, so the picture goes back to its slot and neither the counter
  // nor Chances moves.
  DragTo(*g.FruitsObj[1], Place(3, 0));
  EXPECT_TRUE(Logged("One Object Already there 0"));
  EXPECT_TRUE(Logged("Pos : False"));
  EXPECT_EQ(g.Counter->text, "1");
  EXPECT_EQ(Concept3_count::Chances, 1);
  RunTo(Now() + 0.6);
  EXPECT_TRUE(g.FruitsObj[1]->activeSelf());
  EXPECT_EQ(g.FruitsObj[1]->localPosition(), g.Pos[g.Pos2[1]]->localPosition());
  // Fills the two remaining places, which completes the stage with three accepted drops.
  DragTo(*g.FruitsObj[1], Place(3, 1));
  DragTo(*g.FruitsObj[2], Place(3, 2));
  RunTo(Now() + 1.05);
  // The second stage: a place with the first picture takes the second, once.
  DragTo(*g.FruitsObj[0], Place(3, 0));
  // The counter starts again with the stage, so the fourth accepted drop shows 1 and not 4.
  EXPECT_EQ(g.Counter->text, "1");
  DragTo(*g.FruitsObj[1], Place(3, 0));
  // The number in the log follows the stage: 0 in the first, 1 in the second.
  EXPECT_TRUE(Logged("One Object Already there 1"));
  EXPECT_EQ(g.Counter->text, "1");
}

TEST_F(CountingGame3, WithSoundEachDropIsCountedAloudAndTheFirstStageIsPraised) {
  Concept3_count& g = StartCounting(1, 2);
  for (int k = 0; k < 2; ++k) {
    DragTo(*g.FruitsObj[k], Place(2, k));
    double dropped = Now();
    RunTo(dropped + 0.35);
    // The voice follows about 0.4 s after the drop, so the clip must not be set yet at 0.35 s.
    EXPECT_NE(g.Source22222->clip, g.Numbers_Sfx[k]);
    RunTo(dropped + 0.45);
    EXPECT_EQ(g.Source22222->clip, g.Numbers_Sfx[k]);  // the last drop of the stage too
    EXPECT_TRUE(g.Source22222->isPlaying());
  }
  // Goes back to the moment of the last drop, because dropped is gone with the loop.
  double done = Now() - 0.45;
  RunTo(done + 1.45);
  EXPECT_FALSE(g.Source2222->isPlaying());
  RunTo(done + 1.55);
  EXPECT_TRUE(g.Source2222->isPlaying());
  // The pictures stay hidden during the praise and return for the second stage by 2.05 s.
  EXPECT_FALSE(g.FruitsObj[0]->activeSelf());
  RunTo(done + 2.05);
  EXPECT_TRUE(g.FruitsObj[0]->activeSelf());  // the second stage
}

TEST_F(CountingGame3, ARestartBuildsTheFirstQuestionAtOnceAndOnlyOnce) {
  // The script is not kept in a variable, because the restart loads the scene again and a new one
  // takes its place.
  StartCounting(0, 2).LoadRestart();
  EXPECT_TRUE(Concept3_count::Resets);
  engine->Tick();  // the scene again
  Concept3_count& again = Script<Concept3_count>();
  // The times below count from the reload, hence the local runTo instead of the fixture's.
  const double start = engine->time();
  auto runTo = [&](double seconds) {
    while (engine->time() < start + seconds) engine->Tick();
  };
  runTo(0.2);
  EXPECT_EQ(again.CurrentQuiz, 0);
  // The first question is up by 0.35 s instead of the usual 2.5 s.
  runTo(0.35);
  EXPECT_EQ(again.CurrentQuiz, 1);
  // The flag is used up by one restart. Were it left set, the entry below would also skip its
  // wait.
  EXPECT_FALSE(Concept3_count::Resets);
  Load("Counting3");  // a later entry waits as usual
  RunTo(2.4);
  EXPECT_EQ(Script<Concept3_count>().CurrentQuiz, 0);
}

TEST_F(CountingGame3, TheLastQuestionLeadsToTheGameOverAndOnToCountingGame1) {
  Concept3_count& g = StartCounting(0, 1);
  g.TotalQuiz = 1;
  DragTo(*g.FruitsObj[0], Place(1, 0));
  RunTo(Now() + 1.05);
  DragTo(*g.FruitsObj[0], Place(1, 0));
  double won = Now();
  // The game over comes between 0.15 and 0.3 s after the last drop of the second stage.
  RunTo(won + 0.15);
  EXPECT_FALSE(Logged("GameOver"));
  RunTo(won + 0.3);
  EXPECT_TRUE(Logged("GameOver"));
  EXPECT_TRUE(g.GameOverPnl->activeSelf());
  EXPECT_TRUE(g.OldPnl->activeSelf());
  RunTo(won + 5.4);
  EXPECT_EQ(SceneName(), "Counting1");
}

TEST_F(CountingGame3, TheHintHandCarriesTheFirstPictureToTheFirstPlaceOfThisQuestionsBox) {
  // Two numbers, so that a hand that goes to one fixed box would miss the place in at least one
  // case.
  for (int count : {1, 7}) {
    SCOPED_TRACE(count);
    Concept3_count& g = StartCounting(0, count);
    while (!g.Hands->activeSelf() && Now() < 9) engine->Tick();
    // Tells a hand that never came before 9 s from one in the wrong place.
    ASSERT_TRUE(g.Hands->activeSelf());
    // A wide margin at the start of the path. At its end, 1.3 s later, the hand must lie within 1
    // of the place.
    EXPECT_NEAR(g.Hands->position().x, quiz::WorldCentre(*g.FruitsObj[0]).x, 15);
    EXPECT_NEAR(g.Hands->position().y, quiz::WorldCentre(*g.FruitsObj[0]).y, 15);
    RunTo(Now() + 1.3);
    Vec3 place = quiz::WorldCentre(Place(count, 0));
    EXPECT_NEAR(g.Hands->position().x, place.x, 1);
    EXPECT_NEAR(g.Hands->position().y, place.y, 1);
  }
}

TEST_F(CountingGame3, TheBackKeyOfEitherCountingGameLeadsToTheMenu) {
  for (const char* scene : {"Counting2", "Counting3"}) {
    SCOPED_TRACE(scene);
    Switches(0, 0, 1);
    Load(scene);
    RunTo(0.5);
    PressBack();
    // The key only asks for the menu. The scene is looked at one frame later, when the change has
    // been carried out.
    engine->Tick();
    EXPECT_EQ(SceneName(), "Main");
  }
}

}  // namespace
}  // namespace pw::test
