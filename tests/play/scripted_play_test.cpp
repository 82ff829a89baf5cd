// Scripted play through the game binary: commands, targets and exit codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct PlayRun {
  int exitCode;
  std::string output;  // stdout and stderr together
};

PlayRun Play(const std::string& script, const std::string& extraArgs = "") {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() / ("pipwick-play-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.play") << script;
  std::string cmd = std::string(PIPWICK_BINARY) + " --headless --script " + (dir / "script.play").string() +
                    " --data-dir " + (dir / "data").string() + " --content " PIPWICK_TEST_FIXTURES "/play " +
                    extraArgs + " 2>&1";
  PlayRun run{-1, {}};
  FILE* pipe = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::filesystem::remove_all(dir);
  return run;
}

TEST(ScriptedPlay, CompletedScriptExitsZero) {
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
  EXPECT_NE(r.output.find("Missing = (absent)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("PairA @ (5, 5, 0) [AudioSource]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("  Inner @ (0, 0, 0) [AudioSource]"), std::string::npos) << r.output;
}

TEST(ScriptedPlay, FailedLoadFailsTheLineAndNamesTheField) {
  PlayRun r = Play("frames 1\nscene Broken\nexpect-scene Basic\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("line 2: could not load scene Broken: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("broken.json: /Root/Child: Image.fillAmount: expected a number"), std::string::npos) << r.output;
}

struct Failure {
  const char* name;
  const char* script;
  int exitCode;
  const char* message;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class ScriptedPlayFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(ScriptedPlayFailures, ExitCodeAndMessage) {
  PlayRun r = Play(GetParam().script);
  EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedPlayFailures,
    ::testing::Values(
        Failure{"WrongPosition", "frames 1\nexpect-pos /Root 9 9\n", 1, "line 2: expected /Root at (9, 9), found (1, 2)"},
        Failure{"ActiveExpected", "expect-active /Root/Child\n", 1, "line 1: expected /Root/Child active, found it inactive"},
        Failure{"WrongScene", "expect-scene Second\n", 1, "expected scene Second, found Basic (index 0)"},
        Failure{"LogLineMissing", "expect-log \"never logged\"\n", 1, "no"},
        Failure{"PrefMissing", "expect-pref Sound 1\n", 1, "expected Sound = 1, found (absent)"},
        Failure{"NoSuchObject", "expect-active /Nobody\n", 1, "no object at /Nobody"},
        Failure{"SceneNotInBuild", "scene Nowhere\n", 1, "line 1: could not load scene Nowhere: scene \"Nowhere\" is not in the build list"},
        Failure{"HugeFrameCount", "frames 1e10\n", 2, "a frame count must be a whole number"},
        Failure{"UnknownCommand", "jump 3\n", 2, "line 1: unknown command \"jump\""},
        Failure{"BadNumber", "wait soon\n", 2, "seconds must be a number"},
        Failure{"BadTarget", "tap Root\n", 2, "a target is an /object/path"},
        Failure{"UnknownClass", "expect-active @Nothing.field\n", 2, "unknown class Nothing"},
        Failure{"UnterminatedQuote", "expect-log \"open\n", 2, "unterminated quoted text"},
        Failure{"DragOfEndlessSteps", "drag 1 1 5 5 1e300\n", 2, "line 1: seconds must be from 0 to 100000"},
        Failure{"ScreenshotOnAFullDevice", "screenshot /dev/full\n", 1, "line 1: could not write the screenshot /dev/full"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedPlay, ScriptThatIsAFolderExitsTwo) {
  PlayRun r = Play("frames 1\n", "--script " + std::filesystem::temp_directory_path().string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("the script cannot be read"), std::string::npos) << r.output;
}

TEST(ScriptedPlay, BadCommandLineExitsTwo) {
  PlayRun r = Play("frames 1\n", "--seed many");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("--seed takes a whole number"), std::string::npos) << r.output;
}

}  // namespace
