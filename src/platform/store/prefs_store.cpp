#include "platform/store/prefs_store.h"

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/core/log.h"

namespace pw {
namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Persisted kind numbers; they match the order of PrefsStore::Value's alternatives.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// Steps one statement to the end, calling onRow for each row. Returns SQLITE_OK when done.
int Run(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow = {}) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (rc == SQLITE_OK) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      if (onRow) onRow(statement);
    } else {
      rc = step == SQLITE_DONE ? SQLITE_OK : step;
      break;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return size > 0 ? std::string(text, static_cast<size_t>(size)) : std::string();
}

int BindString(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

int SetCheckpointOnClose(sqlite3* db, bool on) {
  return sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

// Codes that say the file itself is unusable, as opposed to a busy lock, a full disk or
// a folder we may not write to.
bool IsBadFile(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      return true;
    default:
      return false;
  }
}

// Read-only checks, run before anything is written, so a foreign file keeps its bytes.
// Accepts an empty database or one holding exactly our table.
int CheckFile(sqlite3* db, std::string& problem) {
  std::string verdict;
  int rc = Run(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
    if (verdict.empty()) verdict = ColumnString(row, 0);
  });
  if (rc != SQLITE_OK) return rc;
  if (verdict != "ok") {
    problem = "integrity check failed: " + verdict;
    return SQLITE_CORRUPT;
  }

  bool hasTable = false;
  std::string foreignTable;
  rc = Run(db, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
           [&](sqlite3_stmt* row) {
             const std::string name = ColumnString(row, 0);
             if (name == "prefs") {
               hasTable = true;
             } else {
               foreignTable = name;
             }
           });
  if (rc != SQLITE_OK) return rc;
  if (!foreignTable.empty()) {
    problem = "it holds a foreign table \"" + foreignTable + "\"";
    return SQLITE_NOTADB;
  }
  if (!hasTable) return SQLITE_OK;

  using Column = std::tuple<std::string, std::string, int>;  // name, declared type, key
  const std::vector<Column> expected = {
      {"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};
  std::vector<Column> columns;
  rc = Run(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid",
           [&](sqlite3_stmt* row) {
             columns.emplace_back(ColumnString(row, 0), ColumnString(row, 1),
                                  sqlite3_column_int(row, 2));
           });
  if (rc != SQLITE_OK) return rc;
  if (columns != expected) {
    problem = "its prefs table has other columns";
    return SQLITE_NOTADB;
  }
  return SQLITE_OK;
}

// Renames a bad store to "<file>.corrupt-<N>" with the first free N, and its -wal and
// -shm siblings along with it. Returns the new name, or nothing when it could not move.
std::optional<fs::path> MoveAside(const fs::path& file) {
  std::error_code error;
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(aside, error))) break;
  }
  fs::rename(file, aside, error);
  if (error) return std::nullopt;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = file;
    from += suffix;
    if (!fs::exists(fs::symlink_status(from, error))) continue;
    fs::path to = aside;
    to += suffix;
    fs::rename(from, to, error);
    if (error) return std::nullopt;
  }
  return aside;
}

std::unique_ptr<PrefsStore>& Installed() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {
  static_assert(std::is_same_v<std::variant_alternative_t<kInt, Value>, int>);
  static_assert(std::is_same_v<std::variant_alternative_t<kFloat, Value>, float>);
  static_assert(std::is_same_v<std::variant_alternative_t<kString, Value>, std::string>);

  std::error_code error;  // a folder that cannot be made shows up as a failed open
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);

  std::string problem;
  OpenResult result = Open(problem);
  if (result == OpenResult::BadFile && fs::exists(fs::symlink_status(file_, error))) {
    if (const auto aside = MoveAside(file_)) {
      Debug::LogError("prefs: " + file_.string() + " could not be used (" + problem +
                      "); moved it to " + aside->string() + " and started a fresh store");
      problem.clear();
      result = Open(problem);
    } else {
      problem += "; it could not be moved aside";
    }
  }
  if (result != OpenResult::Ready) {
    Debug::LogError("prefs: cannot open " + file_.string() + " (" + problem +
                    "); settings are kept in memory for this session only");
  }
}

PrefsStore::~PrefsStore() {
  Save();
  Close();
}

PrefsStore::OpenResult PrefsStore::Open(std::string& problem) {
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not checkpoint: that would write a
  // bad file's WAL into it and delete the WAL, and the copy moved aside would not be whole.
  if (rc == SQLITE_OK) rc = SetCheckpointOnClose(db_, false);
  if (rc == SQLITE_OK) rc = CheckFile(db_, problem);
  // WAL makes every commit survive a killed process; NORMAL leaves the fsync to Save().
  if (rc == SQLITE_OK) rc = Run(db_, "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = Run(db_, "PRAGMA synchronous=NORMAL");
  if (rc == SQLITE_OK) rc = Run(db_, kCreateTable);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(
        db_,
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        -1, &upsert_, nullptr);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr);
  }
  if (rc == SQLITE_OK) rc = LoadValues();
  if (rc == SQLITE_OK) rc = SetCheckpointOnClose(db_, true);
  if (rc == SQLITE_OK) return OpenResult::Ready;

  if (problem.empty()) problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  Close();
  values_.clear();
  return IsBadFile(rc) ? OpenResult::BadFile : OpenResult::Unavailable;
}

int PrefsStore::LoadValues() {
  int unknownKinds = 0;
  const int rc = Run(db_, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
    std::string key = ColumnString(row, 0);
    switch (sqlite3_column_int(row, 1)) {
      case kInt:
        values_.insert_or_assign(std::move(key), sqlite3_column_int(row, 2));
        break;
      case kFloat:
        // SQLite stores a NaN as NULL.
        values_.insert_or_assign(std::move(key),
                                 sqlite3_column_type(row, 2) == SQLITE_NULL
                                     ? NAN
                                     : static_cast<float>(sqlite3_column_double(row, 2)));
        break;
      case kString:
        values_.insert_or_assign(std::move(key), ColumnString(row, 2));
        break;
      default:
        ++unknownKinds;
    }
  });
  if (rc == SQLITE_OK && unknownKinds > 0) {
    Debug::LogWarning("prefs: ignored " + std::to_string(unknownKinds) +
                      " entries of an unknown kind in " + file_.string());
  }
  return rc;
}

void PrefsStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_close(db_);
  upsert_ = nullptr;
  delete_ = nullptr;
  db_ = nullptr;
}

void PrefsStore::ReportFailure(const std::string& action) {
  Debug::LogError("prefs: could not " + action + " in " + file_.string() + ": " +
                  sqlite3_errmsg(db_));
}

void PrefsStore::Write(const std::string& key, Value value) {
  if (upsert_) {
    int rc = BindString(upsert_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (rc == SQLITE_OK) {
      if (const int* number = std::get_if<int>(&value)) {
        rc = sqlite3_bind_int(upsert_, 3, *number);
      } else if (const float* real = std::get_if<float>(&value)) {
        rc = sqlite3_bind_double(upsert_, 3, *real);
      } else {
        rc = BindString(upsert_, 3, std::get<std::string>(value));
      }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) ReportFailure("save \"" + key + "\"");
    sqlite3_reset(upsert_);
  }
  values_.insert_or_assign(key, std::move(value));
}

template <typename T>
const T* PrefsStore::Find(const std::string& key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

float PrefsStore::GetFloat(const std::string& key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : fallback;
}

void PrefsStore::SetInt(const std::string& key, int value) { Write(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Write(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool PrefsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PrefsStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  if (!delete_) return;
  int rc = BindString(delete_, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(delete_);
  if (rc != SQLITE_DONE) ReportFailure("delete \"" + key + "\"");
  sqlite3_reset(delete_);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  if (db_ && Run(db_, "DELETE FROM prefs") != SQLITE_OK) ReportFailure("delete all keys");
}

// Every commit is already in the WAL file. With synchronous=NORMAL a checkpoint first
// fsyncs the WAL, then copies it into the database and fsyncs that, so after it returns
// the writes so far survive power loss; the Sets themselves stay cheap.
void PrefsStore::Save() {
  if (!db_) return;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
      SQLITE_OK) {
    ReportFailure("flush to disk");
  }
}

const fs::path& PrefsStore::File() const { return file_; }

void PrefsStore::Install(std::unique_ptr<PrefsStore> store) { Installed() = std::move(store); }

PrefsStore& PrefsStore::Current() {
  if (!Installed()) throw std::logic_error("no PrefsStore is installed");
  return *Installed();
}

bool PrefsStore::HasCurrent() { return Installed() != nullptr; }

}  // namespace pw
