// A fresh data folder gets the first-launch settings whatever scene the game starts on, before
// that scene's scripts read them (run by the game binary).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_game.h"
#include "support/scratch_dir.h"

namespace pw::test {
namespace {

struct StartCase {
  const char* name;
  const char* arguments;
  const char* checks;  // script lines beyond the stored values
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class FirstLaunch : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstLaunch, AFreshStoreHasTheSwitchesOnWhereverTheGameStarts) {
  ScratchDir dir;
  const auto script = dir.path() / "check.play";
  std::ofstream(script) << "frames 2\n"
                           "expect-pref Once 1\nexpect-pref Sound 1\nexpect-pref Music 1\nexpect-pref Hint 1\n"
                           "expect-pref Ads 1\n"
                        << GetParam().checks;
  GameRun run = RunGame("--headless --seed 3 --script " + script.string() + " --data-dir " +
                        (dir.path() / "data").string() + " " + GetParam().arguments);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FirstLaunch,
    ::testing::Values(StartCase{"Menu", "--scene Main", "expect-active /AudioSource\nexpect-active /BgSound\n"},
                      StartCase{"Tracing", "--trace numbers:3", "expect-scene Game\n"},
                      // The quiz game shows its sound players at its start only when sound is on.
                      StartCase{"Quiz", "--scene Comparison1", "expect-active /AllSources\nexpect-active /BGSOUND\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw::test
