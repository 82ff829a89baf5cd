// The launch figure counts from the process's start: before main, and never short.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backend/process_clock.h"

namespace pw::test {
namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program's statics are made, after the libraries are loaded, before main.
const Clock::time_point beforeMain = Clock::now();

long long MillisecondsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

TEST(ProcessClock, CountsFromBeforeMainAndKeepsPace) {
  std::optional<long long> first = MillisecondsSinceProcessStart();
  ASSERT_TRUE(first.has_value());
  long long sinceStatics = MillisecondsSince(beforeMain);
  EXPECT_GE(*first, sinceStatics);
  // Loading a test program takes well under this; a misread field would give the machine's uptime.
  EXPECT_LT(*first, sinceStatics + 10000);

  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  std::optional<long long> second = MillisecondsSinceProcessStart();
  ASSERT_TRUE(second.has_value());
  EXPECT_GE(*second - *first, 30);
  EXPECT_LT(*second - *first, 5000);
}

}  // namespace
}  // namespace pw::test
