// Paths that content names (the build list's files, animator controllers) stay inside the
// content folder: a file beside it is never opened.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/engine.h"
#include "support/scratch_dir.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

struct PathCase {
  const char* name;
  const char* buildList;  // content/build.json
  const char* scene;      // content/scenes/Main.json
};

class ContentPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ContentPaths, AFileOutsideTheContentFolderIsRefusedNamingThePath) {
  ScratchDir root;
  const auto content = root.path() / "content";
  std::filesystem::create_directories(content / "scenes");
  std::filesystem::create_directories(content / "animations");
  // What a climbing path would reach: a valid scene and controller beside the content folder.
  std::ofstream(root.path() / "outside.json") << R"({"objects": [{"name": "Outside"}]})";
  std::ofstream(content / "build.json") << GetParam().buildList;
  std::ofstream(content / "scenes" / "Main.json") << GetParam().scene;
  auto engine = MakeEngine(content);
  try {
    engine->LoadSceneNow("Main");
    FAIL() << "loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("not a path inside"), std::string::npos) << e.what();
  }
  EXPECT_EQ(engine->Find("Outside"), nullptr);
}

const char* const kMainScene = R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/Main.json"}]})";

INSTANTIATE_TEST_SUITE_P(
    Climbing, ContentPaths,
    ::testing::Values(
        PathCase{"BuildListFileUpAFolder", R"({"scenes": [{"index": 0, "name": "Main", "file": "../outside.json"}]})", ""},
        PathCase{"BuildListFileAbsolute", R"({"scenes": [{"index": 0, "name": "Main", "file": "/etc/passwd"}]})", ""},
        PathCase{"BuildListFileClimbingInTheMiddle",
                 R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/../../outside.json"}]})", ""},
        PathCase{"AnimatorControllerUpTwoFolders", kMainScene,
                 R"({"objects": [{"name": "A", "components": [{"type": "Animator", "controller": "../../outside"}]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw::test
