// Whole games played by the game binary from a script, and the text check of scripted play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_game.h"

namespace {

// Taken from this source's own path at compile time, so the .play scripts beside it must still be
// there when the test runs.
const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

using pw::test::GameRun;

// Gives the game a data directory named after the process id, so test processes running side by
// side don't share stored state. Calls within one process reuse the same path and must follow one
// another. The exit code is handed back unchecked for the caller to judge.
GameRun Play(const std::filesystem::path& script, const std::string& args) {
  auto data = std::filesystem::temp_directory_path() / ("pipwick-quiz-play-" + std::to_string(getpid()));
  // Clears leftovers of an earlier run that ended before its own clean-up; a directory that
  // doesn't exist is no error here.
  std::filesystem::remove_all(data);
  GameRun run = pw::test::RunGame("--headless --script " + script.string() + " --data-dir " + data.string() + " " + args);
  std::filesystem::remove_all(data);
  return run;
}

GameRun PlayText(const std::string& script, const std::string& args) {
  auto file = std::filesystem::temp_directory_path() / ("pipwick-quiz-" + std::to_string(getpid()) + ".play");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game opens it.
  std::ofstream(file) << script;
  GameRun run = Play(file, args);
  std::filesystem::remove(file);
  return run;
}

TEST(ScriptedGames, ComparisonGame1IsWonQuestionByQuestionAndMovesOn) {
  // The seed is fixed so that the game's random choices repeat from run to run and the written
  // moves keep fitting.
  GameRun run = Play(kHere / "comparison1_full_game.play", "--scene Main --seed 5");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Each matching game from its first question to the next game of the topic, a wrong drop first.
TEST(ScriptedGames, MatchingGamesAreWonToTheEndAndMoveOn) {
  for (const char* play : {"matching1_full_game.play", "matching2_full_game.play", "matching3_full_game.play"}) {
    SCOPED_TRACE(play);
    GameRun run = Play(kHere / play, "--scene Main --seed 5");
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }
}

TEST(ScriptedGames, CountingGames2And3AreFilledQuestionByQuestionAndMoveOn) {
  for (const char* play : {"counting2_full_game.play", "counting3_full_game.play"}) {
    GameRun run = Play(kHere / play, "--scene Main --seed 5");
    EXPECT_EQ(run.exitCode, 0) << play << "\n" << run.output;
  }
}

TEST(ScriptedGames, ComparisonGame2IsPlayedToItsEndAndMovesOn) {
  GameRun run = Play(kHere / "comparison2_full_game.play", "--scene Main --seed 5");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ScriptedGames, ComparisonGame3IsPlayedToItsEndAndMovesOn) {
  GameRun run = Play(kHere / "comparison3_full_game.play", "--scene Main --seed 5");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ScriptedGames, TheBackKeyLeadsFromTheComparisonGamesToTheMenu) {
  for (const char* scene : {"Comparison2", "Comparison3"}) {
    // Five frames pass before the key, and the wait leaves time for the scene change before scene
    // 0 is expected.
    GameRun run = PlayText("frames 5\nkey back\nwait 0.5\nexpect-scene 0\n", std::string("--scene ") + scene);
    EXPECT_EQ(run.exitCode, 0) << scene << "\n" << run.output;
  }
}

TEST(ScriptedGames, ExpectTextComparesWhatATextReads) {
  EXPECT_EQ(PlayText("frames 2\nexpect-text /Canvas/Title \"How many fingers?\"\n", "--scene Counting1").exitCode, 0);
  GameRun wrong = PlayText("frames 2\nexpect-text /Canvas/Title \"How many?\"\n", "--scene Counting1");
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_NE(wrong.output.find("found \"How many fingers?\""), std::string::npos) << wrong.output;
  EXPECT_EQ(PlayText("expect-text /Canvas/Hands \"x\"\n", "--scene Counting1").exitCode, 1);  // no Text there
  // With no text to compare, the script itself is malformed: exit code 2, apart from the 1 of a
  // failed expectation.
  EXPECT_EQ(PlayText("expect-text /Canvas/Title\n", "--scene Counting1").exitCode, 2);
}

}  // namespace
