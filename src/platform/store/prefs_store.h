#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace pw {

// The persistent store of the game's settings and progress: integers, floats and strings
// by string key, in one SQLite file.
//
// A key holds one kind of value, the kind it was last set with; a getter of another kind
// returns its fallback. Reads come from an in-memory copy loaded at open; every Set and
// Delete is committed straight away, so it survives the process being killed, and Save()
// makes the writes so far durable against power loss as well.
//
// A file that is corrupt, unreadable or of a foreign layout is renamed to
// "<file>.corrupt-<N>" (its -wal and -shm siblings with it), reported with
// Debug::LogError, and replaced by a fresh store. When no file can be used at all the
// store keeps values in memory for the session and says so in the log; it never throws.
// Use a store from one thread.
class PrefsStore {
 public:
  explicit PrefsStore(std::filesystem::path file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.f) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Makes every write so far durable against power loss. The destructor calls it.
  void Save();

  const std::filesystem::path& File() const;

  // The store the game uses: installed by the app at start-up, by tests for themselves.
  // Installing replaces (and so saves and closes) the previous one; nullptr removes it.
  static void Install(std::unique_ptr<PrefsStore> store);
  // Throws std::logic_error when none is installed.
  static PrefsStore& Current();
  static bool HasCurrent();

 private:
  using Value = std::variant<int, float, std::string>;
  enum class OpenResult { Ready, BadFile, Unavailable };

  OpenResult Open(std::string& problem);
  int LoadValues();
  void Close();
  void Write(const std::string& key, Value value);
  void ReportFailure(const std::string& action);

  template <typename T>
  const T* Find(const std::string& key) const;

  std::filesystem::path file_;
  std::unordered_map<std::string, Value> values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace pw
