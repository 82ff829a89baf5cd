#include "platform/store/prefs_store.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/core/log.h"

namespace pw {

namespace {

// Opening and closing may wait for another program's lock; a write on the frame loop waits
// a quarter of a frame and leaves the change pending, to be written with the next one.
constexpr int kOpenCloseBusyMs = 2000;
constexpr int kFrameBusyMs = 4;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Tables that other parts of the game keep in the same file (play_record.cpp checks its own).
constexpr const char* kCompanionTables[] = {"play_days"};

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

// Codes that say the file itself is damaged or not ours, as opposed to a file or folder
// the game may not open or write, a busy lock or a full disk.
bool IsBadFile(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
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
             } else if (std::find(std::begin(kCompanionTables), std::end(kCompanionTables), name) ==
                        std::end(kCompanionTables)) {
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

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// What stands at path when it is there but is no regular file (opening a FIFO blocks, a
// device or socket is no place for settings); empty when it is a file or absent.
std::string SpecialFileKind(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISCHR(info.st_mode)) return "a character device";
  if (S_ISBLK(info.st_mode)) return "a block device";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  if (S_ISDIR(info.st_mode)) return "a folder";
  return "no regular file";
}

// A file size limit must make a write fail (EFBIG, like a full disk), not kill the game: the
// store is the only writer of files, so it sets this for the process.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] { signal(SIGXFSZ, SIG_IGN); });
}

// Makes the folder that holds file and its parents; a failure shows up as a failed open.
void MakeParentFolders(const std::string& file) {
  for (size_t slash = file.find('/', 1); slash != std::string::npos;
       slash = file.find('/', slash + 1)) {
    mkdir(file.substr(0, slash).c_str(), 0755);
  }
}

// Renames a bad store to "<file>.corrupt-<N>" with the first free N, and its -wal and
// -shm siblings along with it. Returns the new name, or nothing when it could not move.
std::optional<std::string> MoveAside(const std::string& file) {
  std::string aside;
  for (int n = 1;; ++n) {
    aside = file + ".corrupt-" + std::to_string(n);
    if (!Exists(aside)) break;
  }
  if (rename(file.c_str(), aside.c_str()) != 0) return std::nullopt;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = file + suffix;
    if (Exists(from) && rename(from.c_str(), (aside + suffix).c_str()) != 0) return std::nullopt;
  }
  return aside;
}

// A file URI for a path, with the characters that URIs give a meaning escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

std::unique_ptr<PrefsStore>& Installed() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

PrefsStore::PrefsStore(std::string file) : file_(std::move(file)) {
  static_assert(std::is_same_v<std::variant_alternative_t<kInt, Value>, int>);
  static_assert(std::is_same_v<std::variant_alternative_t<kFloat, Value>, float>);
  static_assert(std::is_same_v<std::variant_alternative_t<kString, Value>, std::string>);

  IgnoreFileSizeSignal();
  MakeParentFolders(file_);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string path = file_ + suffix;
    if (const std::string kind = SpecialFileKind(path); !kind.empty()) {
      Alert("prefs: " + path + " is " + kind + ", not a file; changes are kept in memory for this session only");
      return;
    }
  }
  std::string problem;
  OpenResult result = OpenForWriting(problem);
  if (result == OpenResult::BadFile && IsRegularFile(file_)) {
    if (const auto aside = MoveAside(file_)) {
      Alert("prefs: " + file_ + " could not be used (" + problem + "); moved it to " + *aside +
            " and started a fresh store");
      problem.clear();
      result = OpenForWriting(problem);
    } else {
      problem += "; it could not be moved aside";
    }
  }
  if (result == OpenResult::Ready) return;
  // Never a reason to throw the file away: read what can be read and keep it in memory.
  const bool read = result == OpenResult::Unavailable && ReadWithoutWriting();
  Alert("prefs: cannot write " + file_ + " (" + problem + "); " +
        (read ? "read its settings, " : "") +
        "changes are kept in memory for this session only");
}

PrefsStore::~PrefsStore() {
  if (db_) sqlite3_busy_timeout(db_, kOpenCloseBusyMs);  // the last chance to write
  Save();
  Close();
}

PrefsStore::OpenResult PrefsStore::OpenForWriting(std::string& problem) {
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, kOpenCloseBusyMs);
  // Until the file is known to be ours, closing must not checkpoint: that would write a
  // bad file's WAL into it and delete the WAL, and the copy moved aside would not be whole.
  if (rc == SQLITE_OK) rc = SetCheckpointOnClose(db_, false);
  if (rc == SQLITE_OK) rc = CheckFile(db_, problem);
  // A file opened read-only (no write permission) is not a store we can keep.
  if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
  // WAL makes every commit survive a killed process; FULL syncs each commit to disk.
  if (rc == SQLITE_OK) rc = Run(db_, "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = Run(db_, "PRAGMA synchronous=FULL");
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
  if (rc == SQLITE_OK) rc = ReadDataVersion(dataVersion_);
  if (rc == SQLITE_OK) rc = LoadValues(values_);
  if (rc == SQLITE_OK) rc = SetCheckpointOnClose(db_, true);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, kFrameBusyMs);
  if (rc == SQLITE_OK) return OpenResult::Ready;

  if (problem.empty()) problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  Close();
  values_.clear();
  return IsBadFile(rc) ? OpenResult::BadFile : OpenResult::Unavailable;
}

// Reads a store that cannot be written: first as the file and its log of commits stand,
// then, where even the shared-memory index cannot be made (a read-only folder), the file
// alone. The connection is closed again; the values stay in memory.
bool PrefsStore::ReadWithoutWriting() {
  for (const char* query : {"mode=ro", "immutable=1"}) {
    const std::string uri = FileUri(file_, query);
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string problem;
    if (rc == SQLITE_OK) rc = SetCheckpointOnClose(db_, false);
    if (rc == SQLITE_OK) rc = CheckFile(db_, problem);
    if (rc == SQLITE_OK) rc = LoadValues(values_);
    Close();
    if (rc == SQLITE_OK) return true;
    values_.clear();
  }
  return false;
}

// Loads every row whose value fits its kind; the others read as absent.
int PrefsStore::LoadValues(std::unordered_map<std::string, Value>& values) {
  int skipped = 0;
  const int rc = Run(db_, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
    std::string key = ColumnString(row, 0);
    const int type = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
      case kInt: {
        const double number = sqlite3_column_double(row, 2);
        // A whole number written as a real is the same number.
        const bool fits = (type == SQLITE_INTEGER || type == SQLITE_FLOAT) &&
                          number == std::floor(number) &&
                          number >= std::numeric_limits<int>::min() &&
                          number <= std::numeric_limits<int>::max() &&
                          (type == SQLITE_FLOAT ||
                           sqlite3_column_int64(row, 2) == static_cast<int>(number));
        if (!fits) break;
        values.insert_or_assign(std::move(key), static_cast<int>(number));
        return;
      }
      case kFloat:
        // SQLite stores a NaN as NULL.
        if (type == SQLITE_NULL) {
          values.insert_or_assign(std::move(key), NAN);
          return;
        }
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) break;
        values.insert_or_assign(std::move(key),
                                 static_cast<float>(sqlite3_column_double(row, 2)));
        return;
      case kString:
        if (type != SQLITE_TEXT) break;
        values.insert_or_assign(std::move(key), ColumnString(row, 2));
        return;
      default:
        break;
    }
    ++skipped;
  });
  if (rc == SQLITE_OK && skipped > 0) {
    Debug::LogWarning("prefs: ignored " + std::to_string(skipped) +
                      " entries of an unknown kind or with a value of another type in " + file_);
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

void PrefsStore::Alert(const std::string& text) {
  if (alerted_) {
    Debug::LogError(text);
  } else {
    alerted_ = true;
    Debug::LogAlert(text);
  }
}

void PrefsStore::ReportWriteFailure(int rc, const std::string& message) {
  if (IsBusy(rc)) {
    Alert("prefs: " + file_ + " is locked by another program; changes wait in memory and are " +
          "written with the next change or save once it is free");
  } else {
    Alert("prefs: could not write to " + file_ + " (" + message +
          "); changes are kept in memory and tried again at the next change or save");
  }
}

int PrefsStore::Persist(const std::string& key) {
  const auto found = values_.find(key);
  sqlite3_stmt* statement = found == values_.end() ? delete_ : upsert_;
  int rc = BindString(statement, 1, key);
  if (found != values_.end()) {
    const Value& value = found->second;
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (rc == SQLITE_OK) {
      if (const int* number = std::get_if<int>(&value)) {
        rc = sqlite3_bind_int(statement, 3, *number);
      } else if (const float* real = std::get_if<float>(&value)) {
        rc = sqlite3_bind_double(statement, 3, *real);
      } else {
        rc = BindString(statement, 3, std::get<std::string>(value));
      }
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes every pending change in one transaction, or none of them.
bool PrefsStore::Flush() {
  if (!db_) return false;
  if (unsaved_.empty() && !unsavedDeleteAll_) return true;
  int rc = Run(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && unsavedDeleteAll_) {
    rc = Run(db_, "DELETE FROM prefs");
    for (const auto& entry : values_) unsaved_.insert(entry.first);
  }
  for (auto key = unsaved_.begin(); rc == SQLITE_OK && key != unsaved_.end(); ++key) rc = Persist(*key);
  if (rc == SQLITE_OK) rc = Run(db_, "COMMIT");
  if (rc == SQLITE_OK) {
    unsaved_.clear();
    unsavedDeleteAll_ = false;
    return true;
  }
  const std::string message = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) Run(db_, "ROLLBACK");
  ReportWriteFailure(rc, message);
  return false;
}

void PrefsStore::Changed(const std::string& key) {
  if (!db_) return;
  unsaved_.insert(key);
  Flush();
}

int PrefsStore::ReadDataVersion(long long& version) {
  return Run(db_, "PRAGMA data_version", [&](sqlite3_stmt* row) { version = sqlite3_column_int64(row, 0); });
}

void PrefsStore::Refresh() {
  if (!db_ || unsavedDeleteAll_) return;  // a pending delete of all keys outweighs the file
  long long version = dataVersion_;
  if (ReadDataVersion(version) != SQLITE_OK || version == dataVersion_) return;
  std::unordered_map<std::string, Value> stored;
  if (LoadValues(stored) != SQLITE_OK) return;
  // Changes still waiting to be written are newer than the file.
  for (const std::string& key : unsaved_) {
    const auto mine = values_.find(key);
    if (mine == values_.end()) {
      stored.erase(key);
    } else {
      stored.insert_or_assign(key, std::move(mine->second));
    }
  }
  values_ = std::move(stored);
  dataVersion_ = version;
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

void PrefsStore::SetInt(const std::string& key, int value) {
  Refresh();
  values_.insert_or_assign(key, value);
  Changed(key);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
  Refresh();
  values_.insert_or_assign(key, value);
  Changed(key);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  Refresh();
  values_.insert_or_assign(key, value);
  Changed(key);
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PrefsStore::DeleteKey(const std::string& key) {
  Refresh();
  values_.erase(key);
  Changed(key);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  unsaved_.clear();
  if (!db_) return;
  unsavedDeleteAll_ = true;
  Flush();
}

void PrefsStore::DeleteKeysStartingWith(const std::vector<std::string>& prefixes) {
  Refresh();
  std::vector<std::string> doomed;
  for (const auto& entry : values_)
    for (const std::string& prefix : prefixes)
      if (entry.first.starts_with(prefix)) {
        doomed.push_back(entry.first);
        break;
      }
  for (const std::string& key : doomed) values_.erase(key);
  if (!db_) return;
  unsaved_.insert(doomed.begin(), doomed.end());
  Flush();  // all of them in one transaction, with any change still waiting
}

bool PrefsStore::InTransaction(const std::function<bool(sqlite3*)>& work) {
  if (!db_ || unsavedDeleteAll_) return false;
  bool done = Run(db_, "BEGIN IMMEDIATE") == SQLITE_OK && work(db_) && Run(db_, "COMMIT") == SQLITE_OK;
  if (!done && !sqlite3_get_autocommit(db_)) Run(db_, "ROLLBACK");
  return done;
}

bool PrefsStore::Read(const std::function<bool(sqlite3*)>& work) const { return db_ && work(db_); }

// Every commit is already synced in the WAL file; the checkpoint copies it into the
// database file, so the WAL stays small and the file alone is whole.
void PrefsStore::Save() {
  if (!Flush()) return;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
      SQLITE_OK) {
    Debug::LogWarning("prefs: could not fold the commits into " + file_ + ": " +
                      sqlite3_errmsg(db_));
  }
}

const std::string& PrefsStore::File() const { return file_; }

bool PrefsStore::IsWritable() const { return db_ != nullptr; }

void PrefsStore::Install(std::unique_ptr<PrefsStore> store) { Installed() = std::move(store); }

PrefsStore& PrefsStore::Current() {
  if (!Installed()) throw std::logic_error("no PrefsStore is installed");
  return *Installed();
}

bool PrefsStore::HasCurrent() { return Installed() != nullptr; }

}  // namespace pw
