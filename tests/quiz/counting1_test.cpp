// Counting game 1 on its real scene: the answers offered, the counting animation, wrong taps and
// the way on after the game.
#include <set>

#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

// Runs the counting game on its scene and reads the offered answers back from the button texts.
// The right button is found through ButtonShowing, because its place changes from question to
// question. For a number n the hands count one finger a second from 1 s on and the buttons unlock
// at n + 2 seconds, so the tests fix Numbers to one value to know when they may tap.
class CountingGame1 : public QuizTest {
 protected:
  Concept1_count& StartCounting(int sound = 0) { return StartGame<Concept1_count>("Counting1", sound); }
  static int Shown(const Text& field) { return std::stoi(field.text); }
  static Text& FieldOf(Concept1_count& g, int button) {
    return *g.Options[button]->gameObject().GetComponentInChildren<Text>();
  }
  int ButtonShowing(Concept1_count& g, int number) {
    for (int b = 0; b < 3; ++b)
      if (Shown(FieldOf(g, b)) == number) return b;
    // No button shows the number. Callers that index with the result rely on the right answer
    // being among the three.
    return -1;
  }
  static bool AllTappable(Concept1_count& g, bool on) {
    // Asks whether all buttons are in the given state, so a call with false means that all are
    // locked, not that some are.
    for (const auto& b : g.Options)
      if (b->interactable != on) return false;
    return true;
  }
};

TEST_F(CountingGame1, WrongAnswersDifferAndLieInOneToTenAndTheRightOneMovesAround) {
  Concept1_count& g = StartCounting();
  RunTo(0.1);
  int rightOn[3] = {0, 0, 0};
  for (int round = 0; round < 300; ++round) {
    // Set anew for each round, so the 300 questions stay within the quizzes of the game.
    g.CurrentQuiz = round % g.TotalQuiz;
    g.StartConcept1();
    // Stops what the question has started, so the counting of 300 questions does not pile up. The
    // answers are already on the buttons by then.
    g.StopAllRoutines();
    std::set<int> numbers;
    for (const auto& field : g.OptionTxt) {
      int n = Shown(*field);
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 10);
      numbers.insert(n);
    }
    // A set drops duplicates, so three entries mean three different answers.
    EXPECT_EQ(numbers.size(), 3u);
    // Has to stop the test, because the next line would otherwise use -1 as an index.
    ASSERT_EQ(numbers.count(g.CurrentNumber), 1u);
    ++rightOn[ButtonShowing(g, g.CurrentNumber)];
  }
  // An even spread gives 100 per button with a standard deviation of about 8, so 60 is missed by
  // chance only very rarely.
  for (int b = 0; b < 3; ++b) EXPECT_GT(rightOn[b], 60) << "button " << b;
}

TEST_F(CountingGame1, SevenFingersCountOneASecondOverBothHandsAndUnlockAtNine) {
  Concept1_count& g = StartCounting(1);
  // All entries alike, so the number is 7 whichever quiz comes first.
  std::fill(g.Numbers.begin(), g.Numbers.end(), 7);
  RunTo(0.5);
  EXPECT_EQ(g.RightHand->sprite, g.RightBlank);
  EXPECT_EQ(g.LeftHand->sprite, g.LeftBlank);
  for (int j = 0; j < 7; ++j) {
    SCOPED_TRACE(j);
    RunTo(1 + j + 0.05);
    // Fingers 1 to 5 belong to the right hand, and 6 and 7 to the left, which must stay blank
    // until then.
    Image& hand = j < 5 ? *g.RightHand : *g.LeftHand;
    EXPECT_EQ(hand.sprite, g.CountingSp[j]);
    EXPECT_EQ(g.source->clip, g.NumbersSFX[j]);
    EXPECT_TRUE(g.source->isPlaying());
    if (j < 5) {
      EXPECT_EQ(g.LeftHand->sprite, g.LeftBlank);
    }
  }
  EXPECT_FALSE(g.PromptSource->isPlaying());
  RunTo(8.05);  // counted: the question is asked
  EXPECT_TRUE(g.PromptSource->isPlaying());
  EXPECT_EQ(g.PromptSource->clip, g.Prompt);
  RunTo(8.95);
  EXPECT_TRUE(g.LockPnl->activeSelf());
  EXPECT_FALSE(g.StarT);
  RunTo(9.05);
  EXPECT_FALSE(g.LockPnl->activeSelf());
  EXPECT_TRUE(g.StarT);
}

TEST_F(CountingGame1, AWrongTapLocksTheButtonsForTwoSeconds) {
  Concept1_count& g = StartCounting(0);
  std::fill(g.Numbers.begin(), g.Numbers.end(), 4);
  // Four fingers and two more seconds: the buttons are free from 6 s on.
  RunTo(6.1);
  int wrong = ButtonShowing(g, g.CurrentNumber) == 0 ? 1 : 0;
  Tap(g.Options[wrong]->gameObject());
  EXPECT_TRUE(Logged("Wrong Answer"));
  EXPECT_TRUE(AllTappable(g, false));
  EXPECT_EQ(g.Options[wrong]->gameObject().GetComponent<Image>()->sprite, g.ButtonWrongAnswer);
  Tap(g.Options[ButtonShowing(g, g.CurrentNumber)]->gameObject());  // ignored meanwhile
  EXPECT_FALSE(Logged("Answer is Correct"));
  RunTo(6.1 + 2 * kFrame + 1.9);
  EXPECT_TRUE(AllTappable(g, false));
  RunTo(6.1 + 2 * kFrame + 2.05);
  EXPECT_TRUE(AllTappable(g, true));
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(g.Options[b]->gameObject().GetComponent<Image>()->sprite, g.CommonView);
    EXPECT_EQ(FieldOf(g, b).color, g.Brown);
  }
  EXPECT_EQ(g.CurrentQuiz, 1);
  // The hand still shows the fourth finger: a wrong answer neither counts again nor changes the
  // question.
  EXPECT_EQ(g.RightHand->sprite, g.CountingSp[3]);
}

TEST_F(CountingGame1, ARightTapWithSoundOffAsksTheNextQuestionHalfASecondLater) {
  Concept1_count& g = StartCounting(0);
  std::fill(g.Numbers.begin(), g.Numbers.end(), 2);
  RunTo(4.1);
  Tap(g.Options[ButtonShowing(g, 2)]->gameObject());
  EXPECT_TRUE(Logged("Answer is Correct"));
  double tapped = Now();
  RunTo(tapped + 0.45);
  // CurrentQuiz is 1 while the first question is up and turns to 2 when the second is asked, here
  // between 0.45 and 0.55 s after the tap.
  EXPECT_EQ(g.CurrentQuiz, 1);
  RunTo(tapped + 0.55);
  EXPECT_EQ(g.CurrentQuiz, 2);
}

TEST_F(CountingGame1, NextOnTheGameOverPanelCancelsTheAutomaticNext) {
  Concept1_count& g = StartCounting(0);
  // With no quizzes to play, the game goes straight to its end.
  g.TotalQuiz = 0;
  RunTo(0.5);
  EXPECT_TRUE(g.GameOverPnl->activeSelf());
  EXPECT_TRUE(g.GameOverPnlEffect->activeSelf());
  EXPECT_TRUE(g.IsInvoking("LoadNext"));
  g.LoadNext();
  EXPECT_FALSE(g.IsInvoking("LoadNext"));
  engine->Tick();
  ASSERT_EQ(engine->activeScene()->buildIndex(), Concept1_count::kNextScene);
  // An object that exists only in this load of the scene. If the pending LoadNext still fired, the
  // scene would be built anew without it.
  engine->CreateObject("Marker");
  RunTo(7);
  EXPECT_NO_THROW(Object("/Marker"));  // the scene was not loaded again
}

}  // namespace
}  // namespace pw::test
