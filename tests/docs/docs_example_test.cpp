// The example of docs/scripting.md plays as the page says, so the page cannot go stale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/play/scripted_play.h"
#include "platform/ui/ui.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

TEST(DocsExample, TapCounterPlaysItsScriptAndTakesItsScreenshot) {
  const std::filesystem::path fixtures = PIPWICK_TEST_FIXTURES;
  auto engine = MakeEngine(fixtures / "docs", HeadlessOptions{640, 360, 160});
  engine->LoadSceneNow("TapCounter");
  std::ifstream script(fixtures / "../../docs/tap_counter.play");
  ASSERT_TRUE(script) << "docs/tap_counter.play";

  // The script writes docs/tap_counter.png relative to where it runs: here, the build tree.
  const std::filesystem::path out = std::filesystem::path(PIPWICK_BINARY).parent_path() / "docs-play";
  std::filesystem::create_directories(out / "docs");
  std::filesystem::remove(out / "docs/tap_counter.png");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(out);
  std::ostringstream printed, errors;
  int code = ScriptedPlay(*engine, printed, errors).Run(script);
  std::filesystem::current_path(before);

  EXPECT_EQ(code, 0) << errors.str();
  ASSERT_TRUE(std::filesystem::exists(out / "docs/tap_counter.png"));
  EXPECT_GT(std::filesystem::file_size(out / "docs/tap_counter.png"), 0u);
  GameObject* label = engine->Find("/Canvas/Button/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<Text>()->text, "Well done!");
}

}  // namespace
}  // namespace pw::test
