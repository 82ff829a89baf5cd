#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::Clear(); }
  void TearDown() override {
    Debug::SetVerbose(false);
    Debug::Clear();
  }
};

TEST_F(LogTest, KeepsEntriesInOrderWithTheirLevelsUntilCleared) {
  Debug::Log("one");
  Debug::LogWarning("two");
  Debug::LogError("three");
  const auto& entries = Debug::Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].level, LogLevel::Info);
  EXPECT_EQ(entries[0].text, "one");
  EXPECT_EQ(entries[1].level, LogLevel::Warning);
  EXPECT_EQ(entries[1].text, "two");
  EXPECT_EQ(entries[2].level, LogLevel::Error);
  EXPECT_EQ(entries[2].text, "three");

  Debug::Clear();
  EXPECT_TRUE(Debug::Entries().empty());
}

TEST_F(LogTest, VerboseWritesEachEntryAsOneLineToStderr) {
  testing::internal::CaptureStderr();
  Debug::Log("quiet");
  Debug::SetVerbose(true);
  Debug::Log("hello");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  // The first message predates SetVerbose, so it is missing here although it counts among the four
  // entries below. Info lines carry no prefix.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "hello\nwarning: careful\nerror: broken\n");
  EXPECT_EQ(Debug::Entries().size(), 4u);
}

TEST_F(LogTest, AlertsReachStderrWithoutVerbose) {
  testing::internal::CaptureStderr();
  Debug::LogError("quiet");
  Debug::LogAlert("seen");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: seen\n");
  ASSERT_EQ(Debug::Entries().size(), 2u);
  EXPECT_EQ(Debug::Entries()[1].level, LogLevel::Error);
}

// A content error reaches stderr the first time only, so a list read again is not said again;
// each time it is in the log.
TEST_F(LogTest, AContentErrorReachesStderrOnce) {
  testing::internal::CaptureStderr();
  Debug::LogContentError("list.txt:3: entry \"x\", clip: missing");
  Debug::LogContentError("list.txt:4: entry \"y\", clip: missing");
  Debug::LogContentError("list.txt:3: entry \"x\", clip: missing");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: list.txt:3: entry \"x\", clip: missing\nerror: list.txt:4: entry \"y\", clip: missing\n");
  ASSERT_EQ(Debug::Entries().size(), 3u);
  EXPECT_EQ(Debug::Entries()[2].level, LogLevel::Error);
}

// A long run keeps the recent entries only, and counts what it dropped so that a position
// taken earlier still finds its entry or learns that it is gone.
TEST_F(LogTest, KeepsARingOfRecentEntries) {
  // Three capacities plus 7 forces repeated dropping and ends off a multiple of the capacity. Each
  // text is its own index, so the oldest kept entry must read as the number dropped.
  const size_t total = Debug::kCapacity * 3 + 7;
  for (size_t i = 0; i < total; ++i) Debug::Log(std::to_string(i));
  const auto& entries = Debug::Entries();
  EXPECT_LE(entries.size(), Debug::kCapacity);
  EXPECT_GE(entries.size(), Debug::kCapacity / 2);
  EXPECT_EQ(Debug::Dropped() + entries.size(), total);
  EXPECT_EQ(entries.front().text, std::to_string(Debug::Dropped()));
  EXPECT_EQ(entries.back().text, std::to_string(total - 1));

  Debug::Clear();
  EXPECT_EQ(Debug::Dropped(), 0u);
}

}  // namespace
}  // namespace pw
