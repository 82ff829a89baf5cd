// Content past the limits gives an error naming the file, the object and the field, never a
// crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "support/scratch_dir.h"
#include "support/test_engine.h"

namespace pw {
namespace {
namespace fs = std::filesystem;

// Writes one scene at a time into a scratch content folder, loads it with a fresh engine and
// compares the text of the exception with an expected beginning. Load turns the outcome into a
// string, so the table of bad scenes and the single scene that must load go through the same path.
// Nested and OneObject build the scene text, which keeps each case down to the part that breaks a
// limit.
constexpr const char* kBuildList =
    R"({"first": "Case", "scenes": [{"index": 0, "name": "Case", "file": "scenes/case.json"}]})";

// A content folder whose one scene is the case's text.
class ContentLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(content_ / "scenes");
    std::ofstream(content_ / "build.json") << kBuildList;
    fs::copy(fs::path(PIPWICK_CONTENT_DIR) / "animations", content_ / "animations");
  }
  void TearDown() override { Debug::Clear(); }

  // Loads the scene text; returns the error it gave, or "" when it loaded.
  std::string Load(const std::string& scene) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine reads it.
    std::ofstream(content_ / "scenes" / "case.json") << scene;
    // Destroys the previous engine first; assignment alone would build the new one while the old
    // was still alive.
    engine_.reset();
    engine_ = test::MakeEngine(content_);
    try {
      engine_->LoadSceneNow("Case");
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  test::ScratchDir scratch_;
  // Members are destroyed in reverse order, so the engine goes before the scratch folder it was
  // given; this path also needs scratch_ built first.
  const fs::path content_ = scratch_.path() / "content";
  std::unique_ptr<Engine> engine_;
};

// Nested("[", "", "]", 3) gives "[[[]]]". It loops instead of recursing, so 100000 levels cost the
// test no stack.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// The keys are spliced in after the name, so they come without outer braces or a leading comma.
std::string OneObject(const std::string& keys) { return R"({"objects": [{"name": "A", )" + keys + "}]}"; }

struct LimitCase {
  const char* name;
  std::string scene;
  const char* error;  // the start of the error: file, object, field
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class ContentLimits : public ContentLimitsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ContentLimits, GiveAnErrorNamingTheFileTheObjectAndTheField) {
  const std::string error = Load(GetParam().scene);
  // Searching backwards from position 0 can match only at the start, making this a prefix test. A
  // scene that loads gives "", which fails it.
  EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// The numbers sit past a type's range: 1e39 exceeds a float's roughly 3.4e38 but fits a double,
// while 1e400 exceeds a double too, and there only the file name is checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLimits,
    ::testing::Values(
        LimitCase{"ThirtyThousandNestedChildren",
                  R"({"objects": [)" + Nested(R"({"name": "A", "children": [)", R"({"name": "B"})", "]}", 30000) + "]}",
                  "scenes/case.json: nested deeper than 100 levels"},
        LimitCase{"DeepValueInAReference",
                  OneObject(R"("components": [{"type": "ScrollRect", "content": )" + Nested("[", "", "]", 100000) + "}]"),
                  "scenes/case.json: nested deeper than 100 levels"},
        LimitCase{"AlignmentBelowTheMembers", OneObject(R"("components": [{"type": "Text", "alignment": -1}])"),
                  "scenes/case.json: /A: Text.alignment: the enumeration has no member numbered -1"},
        LimitCase{"AlignmentPastTheMembers", OneObject(R"("components": [{"type": "Text", "alignment": 9}])"),
                  "scenes/case.json: /A: Text.alignment: the enumeration has no member numbered 9"},
        LimitCase{"NumberPastAFloat", OneObject(R"("position": [1e300, 0, 0])"),
                  "scenes/case.json: /A: position: expected a number a float holds"},
        LimitCase{"FloatFieldPastAFloat", OneObject(R"("components": [{"type": "Animator", "speed": -1e39}])"),
                  "scenes/case.json: /A: Animator.speed: expected a number a float holds"},
        LimitCase{"NumberPastADouble", OneObject(R"("position": [1e400, 0, 0])"), "scenes/case.json: "},
        LimitCase{"IntegerPastAnInt", OneObject(R"("layer": 9223372036854775807)"),
                  "scenes/case.json: /A: layer: expected an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

// A looping animation played at a speed of ten billion ends its frame.
TEST_F(ContentLimitsTest, HugeAnimatorSpeedEndsEachFrame) {
  // Stops here if the scene gave an error, as the frames below need it loaded.
  ASSERT_EQ(Load(OneObject(R"("components": [{"type": "Animator", "controller": "balloon_idle", "speed": 1e10}])")), "");
  engine_->RunFrames(5);
  EXPECT_EQ(engine_->activeScene()->name(), "Case");
}

}  // namespace
}  // namespace pw
