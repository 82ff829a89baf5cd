// A save followed at once by SIGKILL of the process, again and again: after each restart
// every value saved before is there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/store/prefs_store.h"
#include "store/store_folder.h"

namespace pw {
namespace {

constexpr int kRounds = 30;

// The values a round writes; each round also rewrites "last" and the big text.
std::string KeyOf(int round) { return "stars" + std::to_string(round); }
std::string TextOf(int round) { return std::string(3000 + round, static_cast<char>('a' + round % 26)); }

bool HoldsRoundsBefore(const PrefsStore& store, int round) {
  for (int r = 0; r < round; ++r) {
    if (store.GetInt(KeyOf(r), -1) != r) return false;
  }
  return round == 0 || (store.GetInt("last", -1) == round - 1 && store.GetString("text") == TextOf(round - 1));
}

TEST_F(StoreFolderTest, EverySavedValueSurvivesSigkillRightAfterTheSave) {
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(ready[0]);
      PrefsStore store(file_.string());
      if (!HoldsRoundsBefore(store, round)) _exit(3);
      store.SetInt(KeyOf(round), round);
      store.SetInt("last", round);
      store.SetString("text", TextOf(round));
      if (round % 2 == 1) store.Save();
      const char done = 1;
      if (write(ready[1], &done, 1) != 1) _exit(4);
      pause();  // killed here
      _exit(5);
    }
    close(ready[1]);
    char done = 0;
    const bool saved = read(ready[0], &done, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(saved) << "round " << round << ": child status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": child status " << status;
  }
  PrefsStore store(file_.string());
  EXPECT_TRUE(HoldsRoundsBefore(store, kRounds));
  EXPECT_TRUE(LoggedErrors().empty());
}

}  // namespace
}  // namespace pw
