// Each end of a quiz game is counted in the store under the game's build index, for the page
// for grown-ups: the games that end through the frame's game over and the one with its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "quiz/counting/concept1_count.h"
#include "quiz/frame/games_finished.h"
#include "quiz/quiz_test.h"
#include "support/run_game.h"

namespace pw::test {
namespace {

class GamesFinished : public QuizTest {};

TEST_F(GamesFinished, CountingGame1CountsEachEnd) {
  for (int time = 1; time <= 2; ++time) {
    Concept1_count& g = StartGame<Concept1_count>("Counting1", 0);
    g.TotalQuiz = 0;
    RunTo(0.5);
    ASSERT_TRUE(g.GameOverPnl->activeSelf());
    EXPECT_EQ(quiz::TimesFinished(5), time);
  }
  EXPECT_EQ(quiz::TimesFinished(2), 0);
}

// The whole games played by the game binary, their end counted once each.
TEST(GamesFinishedPlayed, AGamePlayedToItsEndIsCountedOnce) {
  const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
  const struct {
    const char* play;
    int index;
  } games[] = {{"comparison1_full_game.play", 2}, {"matching1_full_game.play", 7}, {"matching3_full_game.play", 9}};
  for (const auto& game : games) {
    SCOPED_TRACE(game.play);
    ScratchDir dir;
    std::ifstream in(here / game.play);
    std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    script += "\nexpect-pref " + quiz::FinishedKey(game.index) + " 1\n";
    std::ofstream(dir.path() / "game.play") << script;
    GameRun run = RunGame("--headless --seed 5 --scene Main --script " + (dir.path() / "game.play").string() +
                          " --data-dir " + (dir.path() / "data").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }
}

}  // namespace
}  // namespace pw::test
