// Two launches of the game binary on one data folder, one after the other's menu has read the
// store: what the second stores while the first waits in its menu is shown by the first when
// it comes back to its menu, and is still stored after the first has played on and quit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "store/store_folder.h"
#include "support/run_game.h"

namespace pw {
namespace {

// The first launch, playing a script fed line by line through a FIFO.
class FedLaunch {
 public:
  FedLaunch(const fs::path& data, const fs::path& fifo) {
    mkfifo(fifo.c_str(), 0600);
    script_ = open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // does not wait for the reader; not inherited
    int out[2];
    if (pipe(out) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      close(out[0]);
      alarm(120);  // a hang ends the launch, not the test program
      execl(PIPWICK_BINARY, PIPWICK_BINARY, "--headless", "--script", fifo.c_str(), "--data-dir", data.c_str(),
            "--scene", "Main", "--seed", "1", static_cast<char*>(nullptr));
      _exit(92);
    }
    close(out[1]);
    output_ = out[0];
  }
  ~FedLaunch() {
    if (script_ >= 0) close(script_);
    if (output_ >= 0) close(output_);
    if (child_ > 0 && !waited_) waitpid(child_, nullptr, 0);
  }

  void Play(const std::string& lines) {
    ASSERT_EQ(write(script_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  // Reads what the launch prints until `text` appears; false past a minute.
  bool Await(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (printed_.find(text) == std::string::npos) {
      pollfd readable{output_, POLLIN, 0};
      if (std::chrono::steady_clock::now() > deadline || poll(&readable, 1, 1000) < 0) return false;
      char buffer[4096];
      const ssize_t n = readable.revents ? read(output_, buffer, sizeof buffer) : 0;
      if (readable.revents && n <= 0) return false;
      if (n > 0) printed_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  // Ends the script; the exit code of the launch.
  int Finish() {
    close(script_);
    script_ = -1;
    Await("\x01");  // drains what is left until the launch closes its output
    int status = 0;
    waitpid(child_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& printed() const { return printed_; }

 private:
  int script_ = -1, output_ = -1;
  pid_t child_ = -1;
  bool waited_ = false;
  std::string printed_;
};

struct SwitchCase {
  const char* key;    // the switch the second launch turns off: "Music" has faces MusicOn, MusicOff
  const char* other;  // the switch the child then turns off in the first launch
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.key; }

class TwoLaunchesTest : public StoreFolderTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TwoLaunchesTest, ASecondLaunchsSwitchIsNeitherUndoneNorHiddenByTheFirst) {
  const std::string key = GetParam().key, other = GetParam().other;
  const fs::path data = dir_ / "data";
  FedLaunch first(data, dir_ / "first.fifo");
  first.Play("wait 1\nprint-pref " + key + "\n");
  ASSERT_TRUE(first.Await(key + " = 1")) << first.printed();

  // The second launch turns the switch off in its settings panel and quits.
  const fs::path second = dir_ / "second.play";
  std::ofstream(second) << "wait 13\ntap @Menu.SettingBtns\nwait 0.8\ntap @Menu." << key << "On\nexpect-pref " << key
                        << " 0\n";
  const test::GameRun run =
      test::RunGame("--headless --seed 2 --scene Main --script " + second.string() + " --data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // Back in its menu, the first shows the switch off; the child there turns another off.
  first.Play("scene Main\nwait 3\nexpect-pref " + key + " 0\nexpect-active @Menu." + key +
             "Off\ntap @Menu.SettingBtns\nwait 0.8\ntap @Menu." + other + "On\nexpect-pref " + other + " 0\n");
  EXPECT_EQ(first.Finish(), 0) << first.printed();

  PrefsStore stored((data / "prefs.db").string());
  for (const char* name : {"Sound", "Music", "Hint"})
    EXPECT_EQ(stored.GetInt(name, -1), name == key || name == other ? 0 : 1) << name;
}

INSTANTIATE_TEST_SUITE_P(Switches, TwoLaunchesTest,
                         ::testing::Values(SwitchCase{"Music", "Sound"}, SwitchCase{"Sound", "Hint"},
                                           SwitchCase{"Hint", "Music"}),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace pw
