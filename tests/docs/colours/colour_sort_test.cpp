// The quiz game template of docs/quiz-game.md: registered for its own game type from its own
// folder, it receives its drops and plays its page's script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "docs/colours/colour_sort.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "platform/play/scripted_play.h"
#include "platform/store/prefs_store.h"
#include "quiz/frame/drop_logic.h"
#include "support/scratch_dir.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

using game::ColourSort;

TEST(DocsQuizGame, ColourSortReceivesItsDropsAndPlaysItsScript) {
  ProcessStatics::ResetAll();
  Debug::Clear();
  ScratchDir data;
  PrefsStore::Install(std::make_unique<PrefsStore>(data.path() / "prefs.db"));
  const std::filesystem::path fixtures = PIPWICK_TEST_FIXTURES;
  auto engine = MakeEngine(fixtures / "docs/colours", HeadlessOptions{960, 540, 160});
  engine->LoadSceneNow("ColourSort");
  std::ifstream script(fixtures / "../../docs/colour_sort.play");
  ASSERT_TRUE(script) << "docs/colour_sort.play";

  const std::filesystem::path out = std::filesystem::path(PIPWICK_BINARY).parent_path() / "docs-play";
  std::filesystem::create_directories(out / "docs");
  std::filesystem::remove(out / "docs/colour_sort.png");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(out);
  std::ostringstream printed, errors;
  int code = ScriptedPlay(*engine, printed, errors).Run(script);
  std::filesystem::current_path(before);

  EXPECT_EQ(code, 0) << errors.str() << printed.str();
  EXPECT_TRUE(std::filesystem::exists(out / "docs/colour_sort.png"));
  EXPECT_EQ(game::DropLogic::GameType, ColourSort::kGameType);
  EXPECT_EQ(ColourSort::Chances, 2);  // the wrong drop counted nothing
  auto* sort = engine->FindObjectOfType<ColourSort>();
  ASSERT_NE(sort, nullptr);
  EXPECT_TRUE(sort->OnlyOnce);  // the wrong drop switched the hint off
  engine->RunSeconds(1.1);      // the next question, with empty baskets
  EXPECT_EQ(sort->CurrentQuiz, 2);
  EXPECT_EQ(ColourSort::Chances, 0);
  for (const auto& shown : sort->AllObjects[0]->Objects) EXPECT_FALSE(shown->activeSelf()) << shown->name;
  EXPECT_TRUE(sort->FruitsObj[0]->activeSelf());
  for (const LogEntry& e : Debug::Entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;
  engine.reset();
  PrefsStore::Install(nullptr);
}

}  // namespace
}  // namespace pw::test
