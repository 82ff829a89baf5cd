// Counting game 2 on its real scene: the count and the voice along the drops, a refused drop,
// the number of pictures, the won question and the game-over card.
#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "quiz/comparison/gameover_com4.h"
#include "quiz/counting/concept2_count.h"
#include "quiz/frame/quiz_frame.h"
#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

// Plays the counting game by dragging the like pictures into the basket and follows the counter,
// the voice on source and the praise on source1. StartCounting waits until the first question is
// up, after which currentNumber tells how many pictures are to be dropped. Tests keep that number
// in a local where the next question could change it. The moment of the last drop is the origin
// for the later times, which differ with the sound on and off. The last test fills the game-over
// card directly, without playing.
class CountingGame2 : public QuizTest {
 protected:
  Concept2_count& StartCounting(int sound) {
    Concept2_count& g = StartGame<Concept2_count>("Counting2", sound);
    RunTo(0.5);
    return g;
  }
  GameObject& Basket() { return Object("/Canvas/Basket"); }
  // The pictures shown in the basket.
  int InBasket(const Concept2_count& g) {
    int shown = 0;
    // Looks only below the current kind of picture, so after a change of question it counts for
    // the new kind.
    GameObject& kind = Object("/Canvas/Basket/Body/Inside/" + g.NameOfBall);
    // A picture counts only if everything above it is active too.
    for (int i = 0; i < kind.childCount(); ++i) shown += kind.GetChild(i)->activeInHierarchy() ? 1 : 0;
    return shown;
  }
};

TEST_F(CountingGame2, EachQuestionShowsFiveToTenLikePicturesInTheFirstSlots) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    Random::Seed(seed);
    Concept2_count& g = StartCounting(0);
    ASSERT_GE(g.currentNumber, 5);
    ASSERT_LE(g.currentNumber, 10);
    for (int k = 0; k < 10; ++k) {
      GameObject& o = *g.FruitsObj[k];
      EXPECT_EQ(o.activeSelf(), k < g.currentNumber) << k;
      // Hidden pictures need no image or place, so only the first currentNumber are checked
      // further.
      if (k >= g.currentNumber) continue;
      EXPECT_EQ(ImageName(&o), ImageName(g.FruitsObj[0].get()));
      // Pos2 gives the slot for each picture, so the k-th one need not lie in the k-th slot.
      EXPECT_EQ(o.localPosition(), g.Pos[g.Pos2[k]]->localPosition());
    }
    EXPECT_EQ(g.Val, g.currentNumber);
  }
}

TEST_F(CountingGame2, TheVoiceCountsEveryDropAndSaysTheTotalAfterTheLast) {
  Concept2_count& g = StartCounting(1);
  const int n = g.currentNumber;
  // Leaves out the last drop, whose voice comes later. Clip k says k + 1, so the first drop plays
  // clip 0 and sets the counter to 1.
  for (int k = 0; k < n - 1; ++k) {
    DragTo(*g.FruitsObj[k], Basket());
    EXPECT_EQ(g.Counter->text, std::to_string(k + 1));
    EXPECT_EQ(InBasket(g), k + 1);
    EXPECT_EQ(g.source->clip, g.NumbersSFX[k]);
    EXPECT_TRUE(g.source->isPlaying());
  }
  DragTo(*g.FruitsObj[n - 1], Basket());
  ASSERT_TRUE(Logged("Change Quiz"));
  EXPECT_EQ(g.Counter->text, std::to_string(n));  // stays until the next question
  // With 7 pictures, clip 5 from the sixth drop is still set here and clip 6 follows within 0.15
  // s.
  EXPECT_EQ(g.source->clip, g.NumbersSFX[n - 2]);  // nothing new at once
  double won = Now();
  RunTo(won + 0.15);
  EXPECT_EQ(g.source->clip, g.NumbersSFX[n - 1]);
  EXPECT_TRUE(g.source->isPlaying());
  // The wait depends on the clip's own length, because the praise starts only after the total has
  // been spoken.
  RunTo(won + 0.15 + g.NumbersSFX[n - 1]->length);
  EXPECT_TRUE(g.source1->isPlaying());  // the appreciation follows the total
  // The next question comes two seconds after the win, between this check and the one at 2.1 s.
  RunTo(won + 1.9);
  EXPECT_EQ(g.CurrentQuiz, 1);
  RunTo(won + 2.1);
  EXPECT_EQ(g.CurrentQuiz, 2);
  EXPECT_EQ(g.Counter->text, "0");
  EXPECT_EQ(InBasket(g), 0);
}

TEST_F(CountingGame2, ARefusedDropReturnsAndTheCountStays) {
  Concept2_count& g = StartCounting(1);
  GameObject& picture = *g.FruitsObj[0];
  quiz::SetPicture(picture, Sprite::LoadAsset("emoji:1F955?name=Carrot-X&size=130"));  // another basket's key
  // Read after the picture is exchanged and before the drag, to compare with the place it returns
  // to.
  Vec3 slot = picture.localPosition();
  DragTo(picture, Basket());
  EXPECT_TRUE(Logged("Letter Not Allowed"));
  EXPECT_EQ(Concept2_count::Chances, 0);
  EXPECT_EQ(g.Counter->text, "0");
  EXPECT_FALSE(g.source->isPlaying());
  RunTo(Now() + 0.6);
  EXPECT_TRUE(picture.activeSelf());
  EXPECT_NEAR(picture.localPosition().x, slot.x, 0.5f);
  EXPECT_NEAR(picture.localPosition().y, slot.y, 0.5f);
  // The next picture is counted as the first, so the refused one has left no trace in the count.
  DragTo(*g.FruitsObj[1], Basket());
  EXPECT_EQ(g.Counter->text, "1");
}

TEST_F(CountingGame2, WithTheSoundOffTheNextQuestionComesASecondLaterSilently) {
  Concept2_count& g = StartCounting(0);
  for (int k = 0; k < g.currentNumber; ++k) DragTo(*g.FruitsObj[k], Basket());
  ASSERT_TRUE(Logged("Change Quiz"));
  // Without sound the wait is one second instead of two, checked 0.1 s to either side.
  double won = Now();
  EXPECT_FALSE(g.source->isPlaying());
  RunTo(won + 0.9);
  EXPECT_EQ(g.CurrentQuiz, 1);
  RunTo(won + 1.1);
  EXPECT_EQ(g.CurrentQuiz, 2);
  EXPECT_FALSE(g.source->isPlaying());
  EXPECT_FALSE(g.source1->isPlaying());
}

TEST_F(CountingGame2, TheLastQuestionSaysItsTotalInTheGameOverAndItsCardCountsThePictures) {
  Concept2_count& g = StartCounting(1);
  // Set after the question is up but before it is won, so this win ends the game.
  g.TotalQuiz = 1;
  const int n = g.currentNumber;
  for (int k = 0; k < n; ++k) DragTo(*g.FruitsObj[k], Basket());
  double won = Now();
  RunTo(won + 0.12);
  EXPECT_TRUE(Logged("GameOver"));
  RunTo(won + 0.2);
  EXPECT_EQ(g.source->clip, g.NumbersSFX[n - 1]);
  // With sound on the panel has to wait for the voice, although the game over is already logged.
  EXPECT_FALSE(g.GameOverPnl->activeSelf());
  RunTo(won + 5);  // after the total and the appreciation, the card
  EXPECT_TRUE(g.GameOverPnl->activeSelf());
  auto& card = *g.gameObject().GetComponent<Gameover_Com4>();
  // Looks up the hierarchy, so the card is not taken as shown while a parent is hidden.
  EXPECT_TRUE(card.GameoverPnl->activeInHierarchy());
  EXPECT_EQ(card.Tittle->text, std::to_string(n) + " " + Gameover_Com4::Plural(g.NameOfBall));
  int shown = 0;
  for (const auto& ball : card.Balls) shown += ball->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, n);
}

TEST_F(CountingGame2, WithTheSoundOffTheGameOverShowsAtOnceAndTheMascotClapsUntilTheNextGame) {
  Concept2_count& g = StartCounting(0);
  g.TotalQuiz = 1;
  for (int k = 0; k < g.currentNumber; ++k) DragTo(*g.FruitsObj[k], Basket());
  double won = Now();
  RunTo(won + 0.2);
  EXPECT_TRUE(g.GameOverPnl->activeSelf());
  EXPECT_TRUE(g.GameOverPnl2->activeSelf());
  RunTo(won + 0.3);
  EXPECT_EQ(g.Monkey->currentState(), "Clap");
  // The next scene loads between 5 and 5.3 s after the win.
  RunTo(won + 5);
  EXPECT_EQ(SceneName(), "Counting2");
  RunTo(won + 5.3);
  EXPECT_EQ(SceneName(), "Counting3");
}

// A name and number given to the card, and the title it must show.
struct PluralCase {
  std::string name;
  int value;
  std::string title;
};

TEST_F(CountingGame2, TheGameOverCardNamesTheCountInThePlural) {
  StartCounting(0);
  // The card sits on the same object as the game script.
  auto& card = *Script<Concept2_count>().gameObject().GetComponent<Gameover_Com4>();
  const Sprite* picture = Sprite::LoadAsset("emoji:1F9C5");
  // One card takes all cases in turn, so the number has to fall as well as rise: from 7 to 5
  // pictures 5 and 6 must go, and from 10 to 0 all must.
  const PluralCase cases[] = {{"Onions", 7, "7 Onions"},        {"Tomato", 5, "5 Tomatoes"},
                              {"Red chill", 6, "6 Red Chillies"}, {"Cabbag", 9, "9 Cabbages"},
                              {"Apples", 10, "10 Apples"},       {"Potato", 0, "0 Potatoes"}};
  for (const PluralCase& c : cases) {
    SCOPED_TRACE(c.name);
    card.ShowGameOver(c.name, picture, c.value);
    EXPECT_EQ(card.Tittle->text, c.title);
    for (int k = 0; k < static_cast<int>(card.Balls.size()); ++k) {
      EXPECT_EQ(card.Balls[k]->gameObject().activeSelf(), k < c.value) << k;
      if (k < c.value) {
        EXPECT_EQ(card.Balls[k]->sprite, picture);
      }
    }
  }
}

}  // namespace
}  // namespace pw::test
