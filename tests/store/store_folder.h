#pragma once
// A fresh data folder per test, and helpers that touch store files as another program would.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"
#include "support/scratch_dir.h"

namespace pw {
namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a file as another program would. With keepWal the connection closes
// without a checkpoint, leaving the last commits in the -wal file as after a crash.
inline void RunSql(const fs::path& file, const char* sql, bool keepWal = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

inline std::vector<std::string> LoggedErrors() {
  std::vector<std::string> errors;
  for (const LogEntry& entry : Debug::Entries()) {
    if (entry.level == LogLevel::Error) errors.push_back(entry.text);
  }
  return errors;
}

// A scratch data folder; folders a test made read-only are made writable again at the end.
class StoreFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::Clear(); }
  void TearDown() override {
    PrefsStore::Install(nullptr);
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, error)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    Debug::Clear();
  }

  test::ScratchDir scratch_;
  const fs::path dir_ = scratch_.path();
  const fs::path file_ = dir_ / "prefs.db";
};

}  // namespace pw
