// Going to the background or being terminated folds the store's commits into its file, as
// the system may end the app after either without another word.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/ui/input.h"
#include "store/store_folder.h"

namespace pw {
namespace {

// "stars" as the database file alone holds it, without its log of commits; -1 when absent.
int StarsInTheFileAlone(const fs::path& file) {
  sqlite3* db = nullptr;
  const std::string uri = "file:" + file.string() + "?immutable=1";
  int stars = -1;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'stars'", -1, &row, nullptr) == SQLITE_OK &&
        sqlite3_step(row) == SQLITE_ROW) {
      stars = sqlite3_column_int(row, 0);
    }
    sqlite3_finalize(row);
  }
  sqlite3_close(db);
  return stars;
}

class BackgroundSaveTest : public StoreFolderTest, public ::testing::WithParamInterface<Uint32> {
 protected:
  void SetUp() override {
    StoreFolderTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend_ = std::make_unique<SdlBackend>(SdlOptions{320, 240, false, false});
  }
  void TearDown() override {
    backend_.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    StoreFolderTest::TearDown();
  }

  std::unique_ptr<SdlBackend> backend_;
  Input input_;
};

TEST_P(BackgroundSaveTest, FoldsTheCommitsIntoTheFile) {
  PrefsStore::Install(std::make_unique<PrefsStore>(file_.string()));
  PrefsStore::Current().SetInt("stars", 4);
  ASSERT_EQ(StarsInTheFileAlone(file_), -1);  // only in the log of commits so far

  SDL_Event event{};
  event.type = GetParam();
  SDL_PushEvent(&event);
  backend_->PollEvents(input_);
  EXPECT_EQ(StarsInTheFileAlone(file_), 4);
}

INSTANTIATE_TEST_SUITE_P(Events, BackgroundSaveTest,
                         ::testing::Values(SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING),
                         [](const auto& info) {
                           return std::string(info.param == SDL_APP_TERMINATING ? "Terminating" : "Background");
                         });

}  // namespace
}  // namespace pw
