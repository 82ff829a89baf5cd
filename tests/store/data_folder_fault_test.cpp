// What the child sees when the data folder is in trouble, and that no good store is lost.
// Each case opens the store in a child process, so that permissions can be dropped (as root
// the child runs as "nobody") and file writes can be made to fail (a file size limit of
// zero, as on a full disk) without touching the test program itself.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "platform/store/prefs_store.h"
#include "store/store_folder.h"

namespace pw {
namespace {

enum class Fault {
  None,
  Unprivileged,  // the child cannot get past the permissions the case set
  NoWrites,      // every write to a file fails
};

struct DataFolderCase {
  const char* name;
  const char* store;  // the store's path inside the data folder
  std::function<void(const fs::path& dir, const fs::path& file)> make;
  Fault fault;
  int seenMusic;  // what the child reads for "Music"; -1: absent
  bool writable;
  bool alert;        // said once on stderr
  bool movedAside;   // the file was moved to "<file>.corrupt-1"
  int keptMusic;     // "Music" in the file afterwards, the fault gone; -1: absent
};

void PrintTo(const DataFolderCase& c, std::ostream* out) { *out << c.name; }

// A valid store holding Music = 0, closed cleanly (no -wal or -shm left).
void ValidStore(const fs::path& file) {
  PrefsStore store(file.string());
  store.SetInt("Once", 1);
  store.SetInt("Music", 0);
}

void MakeReadOnly(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
}

void ApplyFault(Fault fault) {
  if (fault == Fault::Unprivileged && geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(90);
  }
  if (fault == Fault::NoWrites) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(91);
  }
}

struct ChildSaw {
  std::string report;  // "music writable music-after-set"
  std::string stderrText;
};

std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  return text;
}

// Opens the store under the fault in a child, sets "Music" to 1 and reports what it saw.
ChildSaw OpenInChild(const fs::path& file, Fault fault) {
  int report[2], errors[2];
  if (pipe(report) != 0 || pipe(errors) != 0) ADD_FAILURE() << "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    close(errors[0]);
    dup2(errors[1], STDERR_FILENO);
    ApplyFault(fault);
    std::ostringstream out;
    {
      PrefsStore store(file.string());
      out << store.GetInt("Music", -1) << ' ' << store.IsWritable();
      store.SetInt("Music", 1);
      out << ' ' << store.GetInt("Music", -1);
    }
    const std::string text = out.str();
    const bool written = write(report[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    _exit(written ? 0 : 92);
  }
  close(report[1]);
  close(errors[1]);
  ChildSaw saw{Drain(report[0]), Drain(errors[0])};
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return saw;
}

class DataFolderFaultTest : public StoreFolderTest,
                            public ::testing::WithParamInterface<DataFolderCase> {};

TEST_P(DataFolderFaultTest, ChildSeesWhatCanBeReadAndNothingGoodIsLost) {
  const DataFolderCase& c = GetParam();
  const fs::path file = dir_ / c.store;
  fs::permissions(dir_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  c.make(dir_, file);
  const bool wasFile = fs::is_regular_file(file);
  const std::string before = wasFile ? ReadFile(file) : "";

  const ChildSaw saw = OpenInChild(file, c.fault);
  EXPECT_EQ(saw.report, std::to_string(c.seenMusic) + ' ' + std::to_string(c.writable) + " 1");
  const size_t alerts = c.alert ? 1 : 0;
  size_t lines = 0;
  for (size_t at = 0; (at = saw.stderrText.find('\n', at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, alerts) << saw.stderrText;
  if (c.alert) {
    EXPECT_NE(saw.stderrText.find(file.string()), std::string::npos) << saw.stderrText;
  }

  const fs::path aside = fs::path(file) += ".corrupt-1";
  EXPECT_EQ(fs::exists(aside), c.movedAside);
  if (c.movedAside) {
    EXPECT_EQ(ReadFile(aside), before);
  } else if (wasFile && !c.writable) {
    EXPECT_EQ(ReadFile(file), before);
  }

  // The fault gone (permissions back, any size of file), the store holds what it should.
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
  }
  Debug::Clear();
  PrefsStore after(file.string());
  EXPECT_EQ(after.GetInt("Music", -1), c.keptMusic);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderFaultTest,
    ::testing::Values(
        DataFolderCase{"MissingParent", "a/b/prefs.db", [](auto&, auto&) {}, Fault::None,
                       -1, true, false, false, 1},
        DataFolderCase{"FileInPlaceOfTheFolder", "blocker/prefs.db",
                       [](const fs::path& dir, auto&) { WriteFile(dir / "blocker", "not a folder"); },
                       Fault::None, -1, false, true, false, -1},
        DataFolderCase{"FolderInPlaceOfTheFile", "prefs.db",
                       [](auto&, const fs::path& file) { fs::create_directory(file); },
                       Fault::None, -1, false, true, false, -1},
        DataFolderCase{"ReadOnlyFolderWithAValidStore", "prefs.db",
                       [](const fs::path& dir, const fs::path& file) {
                         ValidStore(file);
                         MakeReadOnly(file);
                         MakeReadOnly(dir);
                       },
                       Fault::Unprivileged, 0, false, true, false, 0},
        DataFolderCase{"ReadOnlyFolderWithCommitsLeftInTheLog", "prefs.db",
                       [](const fs::path& dir, const fs::path& file) {
                         ValidStore(file);
                         RunSql(file, "UPDATE prefs SET value = 2 WHERE key = 'Music'", true);
                         for (const char* suffix : {"", "-wal", "-shm"}) {
                           MakeReadOnly(fs::path(file) += suffix);
                         }
                         MakeReadOnly(dir);
                       },
                       Fault::Unprivileged, 2, false, true, false, 2},
        DataFolderCase{"StoreTheGameCannotRead", "prefs.db",
                       [](auto&, const fs::path& file) {
                         ValidStore(file);
                         fs::permissions(file, fs::perms::none);
                       },
                       Fault::Unprivileged, -1, false, true, false, 0},
        DataFolderCase{"FullDisk", "prefs.db",
                       [](auto&, const fs::path& file) { ValidStore(file); }, Fault::NoWrites, 0,
                       false, true, false, 0},
        DataFolderCase{"CorruptFile", "prefs.db",
                       [](auto&, const fs::path& file) {
                         WriteFile(file, std::string(4096, '\x5a'));
                       },
                       Fault::None, -1, true, true, true, 1},
        DataFolderCase{"StoreOfAnotherSchema", "prefs.db",
                       [](auto&, const fs::path& file) {
                         RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                      "INSERT INTO prefs VALUES('Music', 0)");
                       },
                       Fault::None, -1, true, true, true, 1},
        DataFolderCase{"ValueOfTheWrongType", "prefs.db",
                       [](auto&, const fs::path& file) {
                         ValidStore(file);
                         RunSql(file, "UPDATE prefs SET value = 'off' WHERE key = 'Music'");
                       },
                       Fault::None, -1, true, false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The disk fills while the game runs: changes stay in memory, it is said once, and the
// next save after space is back writes them.
TEST_F(StoreFolderTest, WritesThatFailedAreSavedWhenTheDiskHasRoomAgain) {
  ValidStore(file_);
  const pid_t child = fork();
  if (child == 0) {
    PrefsStore store(file_.string());
    ApplyFault(Fault::NoWrites);
    store.SetInt("Music", 1);
    store.SetInt("stars", 3);
    store.DeleteKey("Once");
    const bool kept = store.GetInt("Music") == 1 && store.GetInt("stars") == 3 && !store.HasKey("Once");
    const bool saidOnce = LoggedErrors().size() == 3;  // the first on stderr, all in the log
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
    store.Save();
    _exit(kept && saidOnce ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  PrefsStore store(file_.string());
  EXPECT_EQ(store.GetInt("Music"), 1);
  EXPECT_EQ(store.GetInt("stars"), 3);
  EXPECT_FALSE(store.HasKey("Once"));
}

}  // namespace
}  // namespace pw
