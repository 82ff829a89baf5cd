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

class StoreFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pipwick-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.db";
    Debug::Clear();
  }
  void TearDown() override {
    PrefsStore::Install(nullptr);
    // Folders made read-only by a test must be writable again to be removed.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, error)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(dir_, error);
    Debug::Clear();
  }

  fs::path dir_;
  fs::path file_;
};

}  // namespace pw
