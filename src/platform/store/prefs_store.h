#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pw {

// The persistent store of the game's settings and progress: integers, floats and strings
// by string key, in one SQLite file.
//
// A key holds one kind of value, the kind it was last set with; a getter of another kind
// returns its fallback. Reads come from an in-memory copy loaded at open. Every Set and
// Delete is committed and synced to disk before it returns (it survives a killed process
// and a power loss); Save() also folds the log of commits into the file itself.
//
// Another program (a second launch of the game) may change the file meanwhile: each Set or
// Delete first takes in what it committed, and Refresh() does when asked. A write never
// waits on the frame loop for more than a few milliseconds: when another program holds the
// file's lock, the change waits in memory and goes out with the next change or save (the
// destructor waits for the lock up to two seconds).
//
// Only a regular file is opened: a FIFO, device, socket or folder at the path (or at its
// -wal, -shm or -journal siblings) is said once on stderr and the store lives in memory.
// SIGXFSZ is ignored for the process, so a file size limit is a failed write like a full disk.
//
// Two kinds of trouble are told apart:
// - a file that is corrupt or of a foreign layout is renamed to "<file>.corrupt-<N>" (its
//   -wal and -shm siblings with it), reported, and replaced by a fresh store;
// - a file or folder the game may not open or write (permissions, a read-only or full
//   disk, a file where the folder should be): what can be read is read, values are kept in
//   memory for the session, nothing is moved, and it is said once on stderr. A write that
//   failed is tried again with the next change and at the next Save().
// Stored values whose bytes do not fit their kind read as absent. It never throws.
// Use a store from one thread.
class PrefsStore {
 public:
  explicit PrefsStore(std::string file);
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
  // Deletes every key that starts with one of the prefixes, all in one transaction.
  void DeleteKeysStartingWith(const std::vector<std::string>& prefixes);

  // For the tables kept beside the settings in the same file (play_record.h): runs `work` on
  // the store's connection in one transaction, committed and synced when it returns true and
  // rolled back when it returns false. False as well when the store lives in memory only or
  // the transaction could not be made.
  bool InTransaction(const std::function<bool(sqlite3*)>& work);
  // Runs `work` on the connection to read; false when the store lives in memory only.
  bool Read(const std::function<bool(sqlite3*)>& work) const;

  // Retries writes that failed and folds the commits into the file. The destructor calls it.
  void Save();
  // Takes in what another program committed to the file since it was last read; changes of
  // this store that still wait to be written keep their values.
  void Refresh();

  const std::string& File() const;
  // False when values live in memory only (the file could not be opened for writing).
  bool IsWritable() const;

  // The store the game uses: installed by the app at start-up, by tests for themselves.
  // Installing replaces (and so saves and closes) the previous one; nullptr removes it.
  static void Install(std::unique_ptr<PrefsStore> store);
  // Throws std::logic_error when none is installed.
  static PrefsStore& Current();
  static bool HasCurrent();

 private:
  using Value = std::variant<int, float, std::string>;
  enum class OpenResult { Ready, BadFile, Unavailable };

  OpenResult OpenForWriting(std::string& problem);
  bool ReadWithoutWriting();
  int LoadValues(std::unordered_map<std::string, Value>& values);
  int ReadDataVersion(long long& version);
  void Close();
  // Writes the key's in-memory state (its value, or its absence) to the file.
  int Persist(const std::string& key);
  bool Flush();
  void Changed(const std::string& key);
  void ReportWriteFailure(int rc, const std::string& message);
  void Alert(const std::string& text);

  template <typename T>
  const T* Find(const std::string& key) const;

  std::string file_;
  std::unordered_map<std::string, Value> values_;
  std::set<std::string> unsaved_;  // keys whose last write failed
  bool unsavedDeleteAll_ = false;
  bool alerted_ = false;
  long long dataVersion_ = 0;  // the file's change counter as last read
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace pw
