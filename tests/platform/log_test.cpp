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
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "hello\nwarning: careful\nerror: broken\n");
  EXPECT_EQ(Debug::Entries().size(), 4u);
}

}  // namespace
}  // namespace pw
