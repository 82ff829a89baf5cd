// Scripted play through the game binary: commands, targets and exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_game.h"

namespace {

using PlayRun = pw::test::GameRun;

// Runs one script text through the game in a folder of its own and returns the exit code and
// output. The folder name joins the process id and a counter that grows with each call, so neither
// two test processes nor two calls in one process share files. extraArgs go at the end of the
// command line, after the standard ones.
PlayRun Play(const std::string& script, const std::string& extraArgs = "") {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() / ("pipwick-play-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file. A named stream would still hold the text in its buffer while the game runs.
  std::ofstream(dir / "script.play") << script;
  PlayRun run = pw::test::RunGame("--headless --script " + (dir / "script.play").string() + " --data-dir " +
                                  (dir / "data").string() + " --content " PIPWICK_TEST_FIXTURES "/play " + extraArgs);
  // The data folder goes with the script, so a later call finds nothing this run saved there. What
  // a test wants to check must already be in the returned output.
  std::filesystem::remove_all(dir);
  return run;
}

TEST(ScriptedPlay, CompletedScriptExitsZero) {
  // The scene is named both ways, by name and by build index: Basic is scene 0. The last number of
  // the PairA line is a tolerance: 5.004 is 0.004 away from the 5 that dump prints, within 0.01.
  PlayRun r = Play(
      "# the fixture scene\n"
      "expect-scene Basic\n"
      "expect-scene 0\n"
      "frames 3\n"
      "wait 0.5\n"
      "expect-active /Root\n"
      "expect-inactive /Root/Child\n"
      "expect-inactive @ScrollRect.content\n"
      "expect-pos /Root 1 2\n"
      "expect-pos /PairA 5.004 5 0.01\n"
      "tap 100 100\n"
      "drag 10 10 200 200 0.2\n"
      "key back\n"
      "print-pref Missing\n"
      "dump /PairA\n"
      "scene Second\n"
      "expect-scene Second\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Printing a preference that does not exist reports it as absent and does not fail the run,
  // unlike expect-pref in the table below.
  EXPECT_NE(r.output.find("Missing = (absent)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("PairA @ (5, 5, 0) [AudioSource]"), std::string::npos) << r.output;
  // The two leading spaces belong to the match: they are the indent that puts Inner a level below
  // PairA.
  EXPECT_NE(r.output.find("  Inner @ (0, 0, 0) [AudioSource]"), std::string::npos) << r.output;
}

TEST(ScriptedPlay, AFirstSceneThatCannotStartEndsTheRunWithItsError) {
  PlayRun r = Play("frames 1\n", "--scene Unset");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("pipwick: scene data leaves 2 required fields wrong: scenes/unset.json: /Canvas/Gate: "
                          "GrownupsGate.Prompt is not set"),
            std::string::npos)
      << r.output;
}

TEST(ScriptedPlay, FailedLoadFailsTheLineAndNamesTheField) {
  PlayRun r = Play("frames 1\nscene Broken\nexpect-scene Basic\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("line 2: could not load scene Broken: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("broken.json: /Root/Child: Image.fillAmount: expected a number"), std::string::npos) << r.output;
}

struct Failure {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // characters GoogleTest accepts there, such as letters and digits.
  const char* name;
  std::string script;
  // In the table 1 goes with a line that was understood but did not hold or could not be carried
  // out in the running game, and 2 with a line refused for what it says, such as a malformed index
  // or an unknown command.
  int exitCode;
  // Looked for anywhere in the output, so a row may give just the part of the message that matters
  // to it.
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Failure. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class ScriptedPlayFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(ScriptedPlayFailures, ExitCodeAndMessage) {
  PlayRun r = Play(GetParam().script);
  // The cut keeps the report readable if the game ever echoes a whole script, which is over 60000
  // bytes in two rows.
  EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.output.substr(0, 2000);
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output.substr(0, 2000);
  // The limit covers the whole output of the run, log lines included, so a new row must also stay
  // under 1000 bytes.
  EXPECT_LT(r.output.size(), 1000u) << "a message quotes little of the script";
}

// A script that never ends its first line: refused at the cap, not read on without bound.
TEST(ScriptedPlay, AnEndlessLineIsRefusedAtTheCap) {
  // Calls RunGame directly, since the script is a device and not text that Play could write to a
  // file.
  PlayRun r = pw::test::RunGame("--headless --script /dev/zero --content " PIPWICK_TEST_FIXTURES "/play --data-dir " +
                                (std::filesystem::temp_directory_path() / ("pipwick-zero-" + std::to_string(getpid()))).string());
  EXPECT_EQ(r.exitCode, 2) << r.output.substr(0, 2000);
  EXPECT_NE(r.output.find("line 1: longer than 65536 bytes"), std::string::npos) << r.output.substr(0, 2000);
}

// LongUnknownCommand is 4 + 60000 = 60004 bytes, under the 65536 cap, so it is read and then
// quoted by its first 80 bytes, 4 + 76. LineOverTheCap is 6 + 70000 = 70006 bytes and is refused
// for its length, though the command is valid. The byte order mark is a separate literal because
// the f of "frames" is a hex digit and would be taken into the \xBF escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedPlayFailures,
    ::testing::Values(
        Failure{"WrongPosition", "frames 1\nexpect-pos /Root 9 9\n", 1, "line 2: expected /Root at (9, 9), found (1, 2)"},
        Failure{"ActiveExpected", "expect-active /Root/Child\n", 1, "line 1: expected /Root/Child active, found it inactive"},
        Failure{"WrongScene", "expect-scene Second\n", 1, "expected scene Second, found Basic (index 0)"},
        Failure{"LogLineMissing", "expect-log \"never logged\"\n", 1, "no"},
        Failure{"PrefMissing", "expect-pref Coins 1\n", 1, "expected Coins = 1, found (absent)"},
        Failure{"NoSuchObject", "expect-active /Nobody\n", 1, "no object at \"/Nobody\""},
        Failure{"RequiredFieldsUnset", "scene Unset\n", 1,
                "line 1: could not load scene Unset: scene data leaves 2 required fields wrong: "
                "scenes/unset.json: /Canvas/Gate: GrownupsGate.Prompt is not set; "
                "scenes/unset.json: /Canvas/Gate: GrownupsGate.digits is 0, not within 1..9"},
        Failure{"SceneNotInBuild", "scene Nowhere\n", 2, "line 1: there is no scene \"Nowhere\" in the build list"},
        Failure{"SceneIndexNotInBuild", "scene 7\n", 2, "line 1: there is no scene \"7\" in the build list"},
        Failure{"SceneIndexPastAnyNumber", "scene 99999999999999999999\n", 2,
                "line 1: there is no scene \"99999999999999999999\" in the build list"},
        Failure{"SceneOfNoName", "scene \"\"\n", 2, "line 1: there is no scene \"\" in the build list"},
        Failure{"ExpectedSceneNotInBuild", "expect-scene Nowhere\n", 2, "line 1: there is no scene \"Nowhere\""},
        Failure{"HexIndex", "tap @Button[0x1]\n", 2, "an index must be a whole number from 0 to 10000000, not \"0x1\""},
        Failure{"ExponentIndex", "tap @Button[1e3]\n", 2, "an index must be a whole number"},
        Failure{"NegativeIndex", "tap @ScrollRect[-1]\n", 2, "an index must be a whole number"},
        Failure{"HexSeconds", "wait 0x10\n", 2, "seconds must be a decimal number, not \"0x10\""},
        Failure{"ExponentSeconds", "wait 1e1\n", 2, "seconds must be a decimal number"},
        Failure{"InfiniteSeconds", "wait inf\n", 2, "seconds must be a decimal number"},
        Failure{"PlusSign", "frames +3\n", 2, "a frame count must be a whole number"},
        Failure{"HexScreenPoint", "tap 0x10 5\n", 2, "a target is an /object/path"},
        Failure{"LongUnknownCommand", "jump" + std::string(60000, 'x') + "\n", 2,
                "line 1: unknown command \"jump" + std::string(76, 'x') + "...\" (60004 bytes)"},
        Failure{"LineOverTheCap", "wait 1" + std::string(70000, ' ') + "\n", 2, "line 1: longer than 65536 bytes"},
        Failure{"ByteOrderMarkSkipped", "\xEF\xBB\xBF" "frames 1\nexpect-scene Basic\n", 0, ""},
        Failure{"ByteOrderMarkOnlyAtTheStart", "frames 1\n\xEF\xBB\xBF" "frames 1\n", 2, "line 2: unknown command"},
        Failure{"HugeFrameCount", "frames 1e10\n", 2, "a frame count must be a whole number"},
        Failure{"UnknownCommand", "jump 3\n", 2, "line 1: unknown command \"jump\""},
        Failure{"BadNumber", "wait soon\n", 2, "seconds must be a decimal number"},
        Failure{"BadTarget", "tap Root\n", 2, "a target is an /object/path"},
        Failure{"UnknownClass", "expect-active @Nothing.field\n", 2, "unknown class \"Nothing\""},
        Failure{"UnterminatedQuote", "expect-log \"open\n", 2, "unterminated quoted text"},
        Failure{"NoLiveScriptOfTheClass", "tap @Button[0]\n", 1, "line 1: no live script of class Button"},
        Failure{"ScriptIndexPastTheEnd", "tap @ScrollRect[1]\n", 1,
                "line 1: @ScrollRect[1]: no index 1 among the 1 live scripts of class ScrollRect"},
        Failure{"ScriptTargetWithoutAnIndex", "tap @ScrollRect\n", 2, "expected @Class[i] or @Class.field"},
        Failure{"TryBeforeACheck", "try expect-active /Root\n", 2, "line 1: try goes before tap, press, move or drag"},
        Failure{"TryKeepsMalformedTargets", "try tap Root\n", 2, "a target is an /object/path"},
        Failure{"DragOfEndlessSteps", "drag 1 1 5 5 1000000\n", 2, "line 1: seconds must be from 0 to 100000"},
        Failure{"NoStrokeToPrint", "print-stroke\n", 1, "line 1: there is no stroke to print"},
        Failure{"ScreenshotOnAFullDevice", "screenshot /dev/full\n", 1, "line 1: could not write the screenshot /dev/full"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture holds buttons A, B (hidden) and C, in this order, each opening its own panel.
TEST(ScriptedPlay, ScriptTargetsCountTheLiveScriptsInSceneOrder) {
  // Hidden B is not counted, so A is @Button[0] and C is @Button[1]. Each wait gives the opened
  // panel time to settle before it is checked; the slider must then rest at 0, 0.
  PlayRun r = Play(
      "tap @Button[1]\n"
      "wait 0.8\n"
      "expect-active /Canvas/PanelC\n"
      "expect-inactive /Canvas/PanelA\n"
      "expect-pos @PanelSlider[0] 0 0\n"
      "tap @Button[0]\n"
      "wait 0.8\n"
      "expect-active /Canvas/PanelA\n",
      "--scene Targets");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(ScriptedPlay, TryLinesDoNothingWhenTheirTargetIsMissingOrHidden) {
  // Two buttons are live, so index 2 is one past the end, while /Canvas/B exists but is hidden.
  // The drag has a live start, yet it must not begin when its end is missing or hidden. The last
  // try has a good target and must open PanelC, which shows that try does not simply skip its
  // line.
  PlayRun r = Play(
      "try tap @Button[2]\n"
      "try tap /Canvas/B\n"
      "try press /Nobody\n"
      "try tap @PanelSlider[0]\n"
      "try drag @Button[0] @Logo[0]\n"
      "try move @Button[9]\n"
      "wait 0.8\n"
      "expect-inactive /Canvas/PanelA\n"
      "expect-inactive /Canvas/PanelB\n"
      "expect-inactive /Canvas/PanelC\n"
      "try tap @Button[1]\n"
      "wait 0.8\n"
      "expect-active /Canvas/PanelC\n",
      "--scene Targets");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Cuts the output from "Random seed " up to the end of that line, without the newline. If the
// output ends there, find returns npos and the huge count is clamped by substr to the rest of the
// text.
std::string SeedLine(const PlayRun& r) {
  size_t at = r.output.find("Random seed ");
  return at == std::string::npos ? "(none)" : r.output.substr(at, r.output.find('\n', at) - at);
}

TEST(ScriptedPlay, WithoutASeedEachLaunchIsSeededDifferently) {
  PlayRun first = Play("frames 1\n", "--verbose"), second = Play("frames 1\n", "--verbose");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // Stops the test here if no seed was printed, as comparing the two lines would then say nothing
  // about seeds.
  ASSERT_NE(SeedLine(first), "(none)") << first.output;
  EXPECT_NE(SeedLine(first), SeedLine(second));
  // A given seed must be taken over unchanged on every launch, so both rounds expect the same
  // line.
  for (int run = 0; run < 2; ++run) EXPECT_EQ(SeedLine(Play("frames 1\n", "--verbose --seed 42")), "Random seed 42");
}

TEST(ScriptedPlay, HelpAndVersionPrintAndExitZero) {
  PlayRun help = pw::test::RunGame("--help");
  EXPECT_EQ(help.exitCode, 0) << help.output;
  // With a start position of 0, rfind can match only at the very beginning, so this is a
  // starts-with check.
  EXPECT_EQ(help.output.rfind("usage: pipwick", 0), 0u) << help.output;
  PlayRun version = pw::test::RunGame("--version");
  EXPECT_EQ(version.exitCode, 0) << version.output;
  // The whole output is compared, so even one extra log line would fail this.
  EXPECT_EQ(version.output, "pipwick " PIPWICK_VERSION "\n");
}

TEST(ScriptedPlay, ScriptThatIsAFolderExitsTwo) {
  // This second --script follows the one Play adds, and the test relies on the later one being
  // used: the first names a readable script.
  PlayRun r = Play("frames 1\n", "--script " + std::filesystem::temp_directory_path().string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("the script cannot be read"), std::string::npos) << r.output;
}

TEST(ScriptedPlay, BadCommandLineExitsTwo) {
  // The script is valid, so the exit code 2 can come only from the command line.
  PlayRun r = Play("frames 1\n", "--seed many");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("--seed takes a whole number"), std::string::npos) << r.output;
}

}  // namespace
