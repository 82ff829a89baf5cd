// Scripts' process-wide statics go back to the values they started with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/process_statics.h"

namespace pw {
namespace {

struct Rounds {
  static inline int played = 3;
  static inline std::string lastWord = "cat";
  static inline std::vector<int> scores{1, 2};
  PW_PROCESS_STATICS(played, lastWord, scores)
};

TEST(ProcessStatics, ResetAllPutsBackTheStartValues) {
  Rounds::played = 9;
  Rounds::lastWord = "dog";
  Rounds::scores.clear();
  ProcessStatics::ResetAll();
  EXPECT_EQ(Rounds::played, 3);
  EXPECT_EQ(Rounds::lastWord, "cat");
  EXPECT_EQ(Rounds::scores, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace pw
