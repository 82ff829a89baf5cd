// The shared quiz frame, seen through comparison game 1 on its real scene: the end of a game, the
// hint hand, leaving a game, and the shuffles of launches with and without a seed.
#include <filesystem>
#include <fstream>

#include "quiz/frame/quiz_frame.h"
#include "quiz/quiz_test.h"
#include "support/run_game.h"

namespace pw::test {
namespace {

class QuizFrame : public QuizTest {
 protected:
  Concept1_Com& StartComparison(int sound, int hint) { return StartGame<Concept1_Com>("Comparison1", sound, hint); }
  GameObject& Fruit(Concept1_Com& g, int size) { return *g.FruitsObj2[size]; }
  GameObject& PanelOf(const std::string& key) { return Object("/Canvas/Panels/Panel" + key); }
  // Whether the hint hand shows in any frame up to `seconds`.
  bool HandShowsBy(Concept1_Com& g, double seconds) {
    bool shown = false;
    while (Now() < seconds) {
      engine->Tick();
      shown = shown || g.Hands->activeSelf();
    }
    return shown;
  }
};

TEST_F(QuizFrame, NoQuestionsEndsAtOnceAndSoundOffMovesOnAfterFiveSeconds) {
  Concept1_Com& g = StartComparison(0, 1);
  g.TotalQuiz = 0;
  RunTo(2 * kFrame);
  EXPECT_TRUE(Logged("GameOver"));
  EXPECT_TRUE(g.GameOverPnl->activeSelf());
  EXPECT_TRUE(g.GameOverEffect->activeSelf());
  EXPECT_EQ(g.lastRoutine, 0u);  // no claps without sound
  RunTo(4.9);
  EXPECT_EQ(SceneName(), "Comparison1");
  RunTo(5.2);
  EXPECT_EQ(engine->activeScene()->buildIndex(), Concept1_Com::kNextScene);
}

TEST_F(QuizFrame, SoundOnGameOverSpeaksThenShowsThePanelsAndClaps) {
  Concept1_Com& g = StartComparison(1, 1);
  g.TotalQuiz = 0;
  RunTo(0.1);
  EXPECT_FALSE(g.GameOverPnl->activeSelf());  // the appreciation comes first
  const AudioClip* praise = g.Source222->clip;
  ASSERT_NE(praise, nullptr);
  EXPECT_NE(std::find(g.AppriSFX.begin(), g.AppriSFX.end(), praise), g.AppriSFX.end());
  RunTo(praise->length + 0.1);
  EXPECT_TRUE(g.GameOverPnl->activeSelf());
  EXPECT_EQ(g.Source222->clip, g.GameComplete);
  EXPECT_NE(g.lastRoutine, 0u);
  RunTo(praise->length + 3.5 + 0.1);
  EXPECT_EQ(g.Source->clip, g.ClapSound);
  RunTo(praise->length + 5.75 - 0.1);
  EXPECT_EQ(SceneName(), "Comparison1");
  RunTo(praise->length + 5.75 + 0.1);
  EXPECT_EQ(engine->activeScene()->buildIndex(), Concept1_Com::kNextScene);
}

TEST_F(QuizFrame, HintHandShowsAfterFiveIdleSecondsUnlessHintsAreOff) {
  const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, true}};
  for (auto [hint, shows] : cases) {
    SCOPED_TRACE(hint);
    Concept1_Com& g = StartComparison(0, hint);
    EXPECT_FALSE(HandShowsBy(g, 5.2));
    EXPECT_EQ(HandShowsBy(g, 6), shows);
    if (shows) {
      // It shows for 1.45 s, then the timer counts again from 0.
      RunTo(6.9);
      EXPECT_FALSE(HandShowsBy(g, 11.8));
      EXPECT_TRUE(HandShowsBy(g, 12.5));
    }
  }
}

// Each drag game, left alone from its start with the sound on or off, shows its hint hand on
// the screen, ending on the place it drags to, and shows it again while the child still waits.
// (Comparison game 2 arms its hint with its spoken prompt, so only with the sound on.)
TEST_F(QuizFrame, EveryDragGameShowsItsHintHandWhileTheChildIdles) {
  const std::pair<const char*, int> cases[] = {
      {"Comparison1", 0}, {"Comparison1", 1}, {"Comparison2", 1}, {"Comparison3", 0}, {"Comparison3", 1},
      {"Counting2", 0},   {"Counting2", 1},   {"Counting3", 0},   {"Counting3", 1},   {"Matching1", 0},
      {"Matching1", 1},   {"Matching2", 0},   {"Matching2", 1},   {"Matching3", 0},   {"Matching3", 1}};
  for (auto [scene, sound] : cases) {
    SCOPED_TRACE(std::string(scene) + (sound ? ", sound on" : ", sound off"));
    Restart();
    auto& g = StartGame<DragQuizGame>(scene, sound);
    int shown = 0;
    bool was = false;
    Vec2 last{};
    while (Now() < 25 && shown < 2) {
      engine->Tick();
      const bool is = g.Hands->activeInHierarchy();
      if (is) last = g.Hands->position().xy();  // its fingertip
      if (was && !is) {
        ++shown;
        EXPECT_TRUE(last.x > 0 && last.x < 1920 && last.y > 0 && last.y < 1080) << last.x << ", " << last.y;
        if (g.DropArea) {
          const Vec2 target = quiz::WorldCentre(*g.DropArea).xy();
          EXPECT_LT(Vec2::Distance(last, target), 30) << "ends at " << last.x << ", " << last.y;
        }
      }
      was = is;
    }
    EXPECT_EQ(shown, 2) << "by " << Now() << " s";
  }
}

TEST_F(QuizFrame, AnyFirstTouchSwitchesHintsOffForTheScene) {
  Concept1_Com& g = StartComparison(0, 1);
  RunTo(1);
  ASSERT_TRUE(g.LockPnl->activeSelf());
  TapAt({1900, 20});  // on the lock panel, during the intro
  EXPECT_TRUE(g.OnlyOnce);
  EXPECT_FALSE(HandShowsBy(g, 20));
}

// A game-like record of the hint timer's members, to step the timer frame by frame.
struct HintRecord {
  bool StarT = true, OnlyOnce = false, Stop = false;
  float ValueTime = 0;
  int Timer = 5;
  Ref<GameObject> Hands;
  std::vector<std::string> started;
  void StartRoutine(const char* name) { started.emplace_back(name); }
  void StopRoutine(const char*) {}
};

TEST_F(QuizFrame, HintStartsOnlyOnceTheIdleTimeExceedsTimer) {
  StartEngine();
  engine->Tick();
  const float dt = engine->deltaTime();
  HintRecord r;
  r.Hands = engine->CreateObject("Hand");
  r.ValueTime = 5.f - dt;
  ASSERT_EQ(r.ValueTime + dt, 5.f);
  Switches(0, 0, 1);
  quiz::StepHintTimer(r);
  EXPECT_TRUE(r.started.empty());  // equal is not yet more
  EXPECT_FALSE(r.Stop);
  quiz::StepHintTimer(r);
  EXPECT_EQ(r.started, std::vector<std::string>{"ShowHint"});
  EXPECT_TRUE(r.Stop);
  EXPECT_EQ(r.ValueTime, 0);
}

TEST_F(QuizFrame, LeavingMidQuestionAndComingBackStartsAFreshGame) {
  Concept1_Com& g = StartComparison(0, 1);
  RunTo(4);
  DragTo(Fruit(g, 0), PanelOf("S"));
  ASSERT_EQ(Concept1_Com::Chances, 1);
  Tap(Object("/Canvas/Navigation/Home"));
  EXPECT_EQ(SceneName(), "Main");
  EXPECT_EQ(Concept1_Com::Chances, 0);
  Concept1_Com& again = StartComparison(0, 1);
  RunTo(0.1);
  EXPECT_EQ(again.CurrentQuiz, 1);
  EXPECT_EQ(Concept1_Com::Chances, 0);
  EXPECT_TRUE(again.FruitsObj2[0]->activeSelf());
}

TEST_F(QuizFrame, TheBackKeyLeadsToTheMenuWithoutOfferingToLeaveTheApp) {
  for (const char* game : {"Comparison1", "Counting1"}) {
    SCOPED_TRACE(game);
    Switches(0, 0, 1);
    Load(game);
    RunTo(1);
    engine->input().SetKey(Key::Escape, true);
    engine->Tick();
    engine->Tick();  // still held when the menu arrives
    engine->input().SetKey(Key::Escape, false);
    engine->Tick();
    ASSERT_EQ(SceneName(), "Main");
    engine->RunSeconds(1);
    EXPECT_EQ(menu().ExitScreen->localPosition(), Menu::kPanelHidden);
    EXPECT_FALSE(Logged("Escape key was released"));
  }
}

// The first questions of three counting games, as the game logs them.
std::string FirstQuestions(const std::string& seedArgument) {
  auto dir = std::filesystem::temp_directory_path() / ("pipwick-quiz-seed-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.play") << "scene Counting1\nframes 2\nscene Counting1\nframes 2\nscene Counting1\nframes 2\n";
  std::string out = RunGame("--headless --verbose --scene Counting1 --script " + (dir / "script.play").string() +
                             " --data-dir " + (dir / "data").string() + " " + seedArgument).output;
  std::string questions;
  std::filesystem::remove_all(dir);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("CurrentNumber : ", 0) == 0 || line.rfind("Option : ", 0) == 0) questions += line + "\n";
  return questions;
}

TEST_F(QuizFrame, LaunchesShuffleAnewWithoutASeedAndAlikeWithOne) {
  std::string seeded = FirstQuestions("--seed 42");
  EXPECT_EQ(std::count(seeded.begin(), seeded.end(), '\n'), 4 * 3);  // four loads, three lines each
  EXPECT_EQ(FirstQuestions("--seed 42"), seeded);
  EXPECT_NE(FirstQuestions(""), FirstQuestions(""));
}

}  // namespace
}  // namespace pw::test
