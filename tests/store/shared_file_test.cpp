// A store file that another program (a second launch of the game) uses at the same time:
// what it commits is taken in, and its lock never holds a write up on the frame loop.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "store/store_folder.h"

namespace pw {
namespace {

// Another program's connection, holding the write lock while it lives when asked to.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~OtherProgram() { sqlite3_close(db_); }
  void Exec(const char* sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

struct RefreshCase {
  const char* name;
  std::function<void(PrefsStore&)> take;  // how this store comes to read the file again
};

void PrintTo(const RefreshCase& c, std::ostream* out) { *out << c.name; }

class TakesInOtherCommitsTest : public StoreFolderTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(TakesInOtherCommitsTest, OtherProgramsChangesAreSeenAndNotWrittenBack) {
  PrefsStore mine(file_.string());
  mine.SetInt("Music", 1);
  mine.SetInt("Sound", 1);
  mine.SetInt("gone", 1);
  {
    PrefsStore other(file_.string());
    other.SetInt("Music", 0);
    other.DeleteKey("gone");
    other.SetInt("stars", 3);
  }
  EXPECT_EQ(mine.GetInt("Music"), 1);  // read once, until asked
  GetParam().take(mine);
  EXPECT_EQ(mine.GetInt("Music"), 0);
  EXPECT_FALSE(mine.HasKey("gone"));
  EXPECT_EQ(mine.GetInt("stars"), 3);
  mine.Save();
  PrefsStore after(file_.string());
  EXPECT_EQ(after.GetInt("Music"), 0);
  EXPECT_EQ(after.GetInt("stars"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TakesInOtherCommitsTest,
    ::testing::Values(RefreshCase{"Refresh", [](PrefsStore& s) { s.Refresh(); }},
                      RefreshCase{"WritingAnotherKey", [](PrefsStore& s) { s.SetInt("Hint", 0); }},
                      RefreshCase{"DeletingAnotherKey", [](PrefsStore& s) { s.DeleteKey("Hint"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Under another program's lock a write returns at once (the frame goes on), waits in memory
// and is read back as set; it is said once. Changes committed by the other program meanwhile
// do not undo the waiting one, and once the lock is free the next write takes them all out.
TEST_F(StoreFolderTest, WritesUnderAnOutsideLockWaitAndGoOutWithTheNextOne) {
  PrefsStore mine(file_.string());
  mine.SetInt("Music", 1);
  {
    OtherProgram other(file_);
    other.Exec("BEGIN IMMEDIATE; UPDATE prefs SET value = 0 WHERE key = 'Music'");
    mine.SetInt("stars", 2);
    mine.SetInt("Music", 1);
    EXPECT_EQ(mine.GetInt("stars"), 2);
    ASSERT_EQ(LoggedErrors().size(), 2u);
    EXPECT_NE(LoggedErrors()[0].find("locked by another program"), std::string::npos) << LoggedErrors()[0];
    other.Exec("INSERT INTO prefs VALUES('Hint', 0, 0); COMMIT");
  }
  mine.Refresh();
  EXPECT_EQ(mine.GetInt("Music"), 1);  // still waiting: newer than the other's commit
  EXPECT_EQ(mine.GetInt("Hint", -1), 0);
  mine.SetInt("level", 5);

  PrefsStore after(file_.string());
  EXPECT_EQ(after.GetInt("stars"), 2);
  EXPECT_EQ(after.GetInt("Music"), 1);
  EXPECT_EQ(after.GetInt("level"), 5);
  EXPECT_EQ(after.GetInt("Hint", -1), 0);
}

// A change still waiting when the store closes is written then, the lock free again.
TEST_F(StoreFolderTest, AWaitingWriteIsMadeAtClose) {
  {
    PrefsStore mine(file_.string());
    OtherProgram other(file_);
    other.Exec("BEGIN IMMEDIATE");
    mine.SetInt("stars", 3);
    other.Exec("COMMIT");
  }
  EXPECT_EQ(PrefsStore(file_.string()).GetInt("stars"), 3);
}

}  // namespace
}  // namespace pw
