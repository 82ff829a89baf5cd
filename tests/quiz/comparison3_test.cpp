// Comparison game 3 on its real scene: the balance's turns, wrong and right drops on its pan, the
// restart in place and the game-over panels (Gameover_Com3 and Gameover_Com4).
#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "quiz/comparison/gameover_com4.h"
#include "quiz/frame/quiz_frame.h"
#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

// Plays the comparison game on its loaded scene by dragging pictures onto the pan in use, then
// reads the result from the balance's animator state, the active flags and the game's static
// counters. StartComparison loads the scene and waits out the lock, InUse tells which size is
// asked for, and Use overrides that choice so a case does not hang on the draw. Time has to be run
// forward after a drop, because the tip, the return and the next pan come later. The second
// fixture needs no scene: it builds a bare game-over panel and fills it directly.
class ComparisonGame3 : public QuizTest {
 protected:
  Concept3_Com& StartComparison(int sound = 0) {
    Concept3_Com& g = StartGame<Concept3_Com>("Comparison3", sound);
    RunTo(0.3);  // the first question is up and its lock gone
    return g;
  }
  // The size (0 small, 1 medium, 2 large) whose pan is in use.
  static int InUse(const Concept3_Com& g) {
    // Exact comparison of floats is sound here, as long as the pan's x was set from this same
    // constant and not reached by a movement. The result is -1 when no pan stands there, so check
    // it before using it as an index.
    for (int t = 0; t < 3; ++t)
      if (g.Objects_Panels[t]->localPosition().x == Concept3_Com::kPanInUseX) return t;
    return -1;
  }
  // Pan t in use instead of the one the question chose.
  static void Use(Concept3_Com& g, int t) {
    // Moves all three pans, so that exactly one is in use afterwards and InUse finds t. The rest
    // of the question stays as it was drawn.
    for (int k = 0; k < 3; ++k) g.Objects_Panels[k]->SetLocalPosition({k == t ? Concept3_Com::kPanInUseX : Concept3_Com::kPanAwayX, 0, 0});
  }
  std::string BalanceState() { return Object("/Canvas/Taraju").GetComponent<Animator>()->currentState(); }
  static float Turn(const Concept3_Com& g) { return g.Taraju->localEulerAngles().y; }
};

TEST_F(ComparisonGame3, TheFirstQuestionIsUnturnedAndLaterOnesTurnHalfRoundOnAnEvenDraw) {
  // Several seeds, so that an unturned first question is not just the luck of one draw.
  for (unsigned seed : {1u, 2u, 3u}) {
    Random::Seed(seed);
    EXPECT_EQ(Turn(StartComparison()), 0) << seed;
  }
  Concept3_Com& g = StartComparison();
  int turned = 0, draws = 900;
  // Asks questions back to back without running time, since the turn can be read as soon as
  // StartConcept1 returns.
  for (int i = 0; i < draws; ++i) {
    g.StartConcept1();
    float y = Turn(g);
    ASSERT_TRUE(y == 0 || y == 180) << y;
    turned += y == 180;
  }
  // 900 draws give 400 expected turns, with a standard deviation of about 15. The margin of 45 is
  // three of those, so 355 to 445 passes, while a chance of one in three (300) or one in two (450)
  // would be expected to fail.
  EXPECT_NEAR(turned, draws * 4 / 9, 45);  // 4, 6 and 8 of 1 to 9
}

struct WrongCase {
  int pan;          // the size of the pan in use
  int dropped;      // the size of the picture dropped on it
  const char* tip;  // the heavier side goes down
};

TEST_F(ComparisonGame3, AWrongDropTipsTheBalanceToTheHeavierSideAndComesBackAfterTwoSeconds) {
  // A picture larger than the pan's size gives WrongLeft and a smaller one WrongRight. The medium
  // pan is tried with both neighbours, and the small and large pans with the opposite extreme.
  const WrongCase cases[] = {{1, 2, "WrongLeft"}, {1, 0, "WrongRight"}, {0, 2, "WrongLeft"}, {2, 0, "WrongRight"}};
  for (const WrongCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.pan) + " " + std::to_string(c.dropped));
    Concept3_Com& g = StartComparison();
    Use(g, c.pan);
    GameObject& picture = *g.FruitsObj[c.dropped];
    // Taken before the drag, because the picture has to come back to this very place.
    Vec3 slot = picture.localPosition();
    DragTo(picture, *g.Objects_Panels[c.pan]);
    EXPECT_EQ(Concept3_Com::Trigger, c.tip);
    RunTo(Now() + 0.3);
    EXPECT_EQ(BalanceState(), c.tip);
    EXPECT_FALSE(picture.activeSelf());
    // While the balance is tipped, the dropped picture itself is hidden and the dummy of the same
    // size shows its image instead.
    EXPECT_TRUE(g.DummyObjs[c.dropped]->activeSelf());
    EXPECT_EQ(ImageName(g.DummyObjs[c.dropped].get()), ImageName(&picture));
    EXPECT_TRUE(g.LockPnl->activeSelf());
    // With the 0.3 s above this is 2.2 s after the drop, just past the two seconds that the tip
    // and the lock last.
    RunTo(Now() + 1.9);
    EXPECT_EQ(BalanceState(), "Idel");
    for (const auto& d : g.DummyObjs) EXPECT_FALSE(d->activeSelf());
    EXPECT_TRUE(picture.activeSelf());
    EXPECT_NEAR(picture.localPosition().x, slot.x, 0.5f);
    EXPECT_NEAR(picture.localPosition().y, slot.y, 0.5f);
    EXPECT_FALSE(g.LockPnl->activeSelf());
    // A wrong drop counts for nothing: no chance is used up and the question stays at the same
    // size.
    EXPECT_EQ(Concept3_Com::Chances, 0);
    EXPECT_EQ(g.CurrentType, 1);
  }
}

TEST_F(ComparisonGame3, RightDropsLevelTheBalanceAndBringTheSizesInTurn) {
  Concept3_Com& g = StartComparison();
  std::vector<int> seen;
  for (int step = 0; step < 3; ++step) {
    // Read anew in each step, because a right drop brings another size's pan into use.
    int t = InUse(g);
    ASSERT_NE(t, -1);
    seen.push_back(t);
    EXPECT_TRUE(g.Images_Objects[t]->activeSelf());
    GameObject& picture = *g.FruitsObj[t];
    DragTo(picture, *g.Objects_Panels[t]);
    EXPECT_EQ(Concept3_Com::Chances, step + 1);
    RunTo(Now() + 0.2);
    EXPECT_EQ(BalanceState(), "Equal");
    EXPECT_FALSE(picture.activeSelf());
    // With the 0.2 s above, 1.6 s after the drop. By then the next pan has to be in place for the
    // next step, while the pictures already used stay hidden.
    RunTo(Now() + 1.4);
    for (int done : seen) EXPECT_FALSE(g.FruitsObj[done]->activeSelf()) << done;  // off their slots all question
  }
  // The order of the sizes is free. Sorting leaves only the demand that each came exactly once, so
  // {2, 0, 1} passes and {0, 1, 1} does not.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(g.QuesAsked, 1);
  // The question is won, but the next one has not begun yet, so CurrentQuiz still has the value of
  // the first.
  EXPECT_EQ(g.CurrentQuiz, 1);
  RunTo(Now() + 1.1);  // the next question
  for (const auto& o : g.FruitsObj) EXPECT_TRUE(o->activeSelf()) << o->name;
  for (const auto& pan : g.AllObjects)
    for (const auto& fruit : pan->Objects) EXPECT_FALSE(fruit->activeSelf()) << fruit->name;
}

TEST_F(ComparisonGame3, RestartWorksInPlaceMovingToAnotherFruitAndKeepingTheQuestionsWon) {
  // The restart goes one quiz further and wraps after 10, so 3 becomes 4 and 10 becomes 0.
  const std::pair<int, int> cases[] = {{9, 10}, {10, 0}, {3, 4}};
  for (auto [before, after] : cases) {
    SCOPED_TRACE(before);
    Concept3_Com& g = StartComparison();
    // Kept to compare by address: a restart in place leaves the same scene object active, which is
    // also why g may still be used after LoadRestart.
    const Scene* scene = engine->activeScene();
    g.CurrentQuiz = before;
    g.QuesAsked = 2;
    // The flags and the turned balance are leftovers of a game under way, which the restart has to
    // clear. QuesAsked is set to 2 for the opposite reason: it has to survive.
    g.OnlyOnce = true;
    g.Once2 = 1;
    g.Taraju->SetLocalEulerAngles({0, 180, 0});
    g.LoadRestart();
    RunTo(Now() + 0.2);
    EXPECT_EQ(engine->activeScene(), scene);
    EXPECT_EQ(g.CurrentQuiz, after);
    EXPECT_EQ(g.QuesAsked, 2);
    EXPECT_EQ(Turn(g), 0);
    RunTo(Now() + 0.4);
    EXPECT_TRUE(g.StarT);
    EXPECT_FALSE(g.OnlyOnce);
  }
}

TEST_F(ComparisonGame3, TheGameOverPanelNamesTheFruitAndTheGameMovesOn) {
  Concept3_Com& g = StartComparison();
  // Makes the first question the last one, so three right drops end the game.
  g.TotalQuiz = 1;
  for (int step = 0; step < 3; ++step) {
    int t = InUse(g);
    DragTo(*g.FruitsObj[t], *g.Objects_Panels[t]);
    RunTo(Now() + 1.6);
  }
  ASSERT_TRUE(Logged("GameOver"));
  RunTo(Now() + 0.1);
  EXPECT_TRUE(g.GameOverPnl->activeSelf());
  EXPECT_TRUE(g.GameOverEffect->activeSelf());
  EXPECT_FALSE(g.Taraju->activeSelf());
  EXPECT_EQ(Object("/Canvas/GameOverPnl/Card/Title").GetComponent<Text>()->text, g.NameOfBall);
  EXPECT_EQ(ImageName(&Object("/Canvas/GameOverPnl/Card/Balls/Ball2")), g.NameOfBall + "-L");
  RunTo(Now() + 5.2);
  EXPECT_EQ(engine->activeScene()->buildIndex(), Concept3_Com::kNextScene);
}

class CountedGameOver : public QuizTest {
 protected:
  Gameover_Com4& Filler(int balls) {
    // Reuses a running engine, so repeated calls add further objects with the same names. Work
    // through the returned component and its own pointers, not through a path lookup.
    if (!engine) StartEngine();
    GameObject* o = engine->CreateObject("Game");
    auto* filler = o->AddComponent<Gameover_Com4>();
    filler->GameoverPnl = engine->CreateObject("GameoverPnl");
    filler->GameoverPnl->SetActive(false);
    filler->Tittle = engine->CreateObject("Tittle")->AddComponent<Text>();
    for (int k = 0; k < balls; ++k) filler->Balls.push_back(Picture("Ball" + std::to_string(k), "").GetComponent<Image>());
    return *filler;
  }
};

TEST_F(CountedGameOver, TheNameTakesItsPluralAfterTheNumber) {
  // Names outside the table come back unchanged, as Apple does, and the match depends on case, so
  // tomato stays as it is. Onions is plural already.
  const std::pair<const char*, const char*> plurals[] = {
      {"Potato", "Potatoes"},         {"Brinjal", "Brinjals"},       {"Carrot", "Carrots"},
      {"Cauliflower", "Cauliflowers"}, {"Red chill", "Red Chillies"}, {"Capsicum", "Capsicums"},
      {"Onions", "Onions"},           {"Cabbag", "Cabbages"},        {"Corn", "Corns"},
      {"Tomato", "Tomatoes"},         {"Apple", "Apple"},            {"tomato", "tomato"}};
  for (auto [name, plural] : plurals) EXPECT_EQ(Gameover_Com4::Plural(name), plural) << name;
}

TEST_F(CountedGameOver, ThePanelShowsTheNumberAndThatManyPictures) {
  const struct {
    const char* name;
    int value;
    // The number stands before the plural even for zero, where no picture is shown. Pumpkin has no
    // plural of its own and keeps its name.
    const char* title;
  } cases[] = {{"Onions", 7, "7 Onions"}, {"Pumpkin", 3, "3 Pumpkin"}, {"Tomato", 0, "0 Tomatoes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gameover_Com4& g = Filler(10);
    // With all ten on, the panel must also switch the surplus off: for 7, pictures 0 to 6 stay and
    // 7 to 9 go.
    for (const auto& ball : g.Balls) ball->gameObject().SetActive(true);  // left from an earlier game over
    const Sprite* picture = Sprite::LoadAsset("emoji:1F9C5?name=Onion");
    g.ShowGameOver(c.name, picture, c.value);
    EXPECT_TRUE(g.GameoverPnl->activeSelf());
    EXPECT_EQ(g.Tittle->text, c.title);
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(g.Balls[k]->gameObject().activeSelf(), k < c.value) << k;
      if (k < c.value) {
        EXPECT_EQ(g.Balls[k]->sprite, picture) << k;
      }
    }
  }
}

}  // namespace
}  // namespace pw::test
