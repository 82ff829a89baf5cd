// The game binary itself on a data folder it cannot keep its settings in: a special file
// where prefs.db belongs, or a file size limit. It plays on with the settings in memory,
// says so in one line on stderr and exits 0; it neither hangs nor dies of a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace pw {
namespace {
namespace fs = std::filesystem;

struct GameFolderCase {
  const char* name;
  std::function<void(const fs::path& dir)> make;
  long fileSizeLimit;  // bytes; -1: none
  const char* said;    // what the one line on stderr tells
};

void PrintTo(const GameFolderCase& c, std::ostream* out) { *out << c.name; }

// A short folder of its own: a socket's path must fit in 108 bytes.
class ShortDir {
 public:
  ShortDir() {
    std::string pattern = "/tmp/pwdXXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ShortDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Exit {
  int status;
  std::string err;
};

// Runs the game under the case's limit, stdout to /dev/null and stderr through a pipe (no
// file could be written under the limit); a hang past a minute ends by SIGALRM.
Exit RunGameIn(const fs::path& data, const fs::path& script, long limit) {
  int errors[2];
  if (pipe(errors) != 0) return {-1, "no pipe"};
  const pid_t child = fork();
  if (child == 0) {
    close(errors[0]);
    const int out = open("/dev/null", O_WRONLY);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(errors[1], STDERR_FILENO) < 0) _exit(90);
    if (limit >= 0) {
      const rlimit l{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      if (setrlimit(RLIMIT_FSIZE, &l) != 0) _exit(91);
    }
    signal(SIGXFSZ, SIG_DFL);  // as a shell starts it, whatever this test program does
    alarm(60);
    execl(PIPWICK_BINARY, PIPWICK_BINARY, "--headless", "--script", script.c_str(), "--data-dir",
          data.c_str(), "--scene", "Main", "--seed", "1", static_cast<char*>(nullptr));
    _exit(92);
  }
  close(errors[1]);
  std::string err;
  char buffer[4096];
  for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<size_t>(n));
  close(errors[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {status, err};
}

class GameDataFolderTest : public ::testing::TestWithParam<GameFolderCase> {};

TEST_P(GameDataFolderTest, PlaysOnWithTheSettingsInMemoryAndSaysSoOnce) {
  const GameFolderCase& c = GetParam();
  ShortDir work;
  ASSERT_FALSE(work.path().empty());
  const fs::path data = work.path() / "d";
  fs::create_directory(data);
  c.make(data);
  const fs::path script = work.path() / "s.play";
  // The menu's first run writes its defaults, which the session then reads.
  std::ofstream(script) << "wait 1\nexpect-pref Music 1\nexpect-pref Sound 1\n";

  const Exit run = RunGameIn(data, script, c.fileSizeLimit);
  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status) << "\n" << run.err;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find((data / "prefs.db").string()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
}

void Fifo(const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }

void Socket(const fs::path& at) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(at.string().size(), sizeof address.sun_path);
  at.string().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);  // the socket file stays
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataFolderTest,
    ::testing::Values(
        GameFolderCase{"Fifo", [](const fs::path& d) { Fifo(d / "prefs.db"); }, -1, "is a FIFO"},
        GameFolderCase{"FifoAsItsLog", [](const fs::path& d) { Fifo(d / "prefs.db-wal"); }, -1, "is a FIFO"},
        GameFolderCase{"Socket", [](const fs::path& d) { Socket(d / "prefs.db"); }, -1, "is a socket"},
        GameFolderCase{"Device",
                       [](const fs::path& d) { fs::create_symlink("/dev/null", d / "prefs.db"); }, -1,
                       "is a character device"},
        GameFolderCase{"NoFileSizeAtAll", [](const fs::path&) {}, 0, "cannot write"},
        GameFolderCase{"EightKibibytes", [](const fs::path&) {}, 8192, "cannot write"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw
