// The record of play beside the settings: days add up, the window holds 366 days, and the
// table lives in the settings file without the file being taken for a foreign one.
#include <gtest/gtest.h>

#include "platform/store/play_record.h"
#include "platform/store/prefs_store.h"
#include "store/store_folder.h"

namespace pw {
namespace {

TEST_F(StoreFolderTest, ADayAddsUpItsSecondsAndTopics) {
  PrefsStore store(file_.string());
  PlayRecord record(store);
  // Seconds are summed and topic bits are OR-ed within a day: 90 + 30 gives 120, and 0b001 with
  // 0b100 gives 0b101.
  ASSERT_TRUE(record.Add(100, 90, 0b001));
  ASSERT_TRUE(record.Add(100, 30, 0b100));
  ASSERT_TRUE(record.Add(101, 5, 0));
  // Both ends of the range count, and day 99, which was never added to, yields no entry rather
  // than a zero one.
  EXPECT_EQ(record.Days(99, 101), (std::vector<PlayDay>{{100, 120, 0b101}, {101, 5, 0}}));
  EXPECT_EQ(record.Days(101, 101), (std::vector<PlayDay>{{101, 5, 0}}));
  // 5 + 100000 would be 100005 seconds, so the sum is cut to 86400.
  ASSERT_TRUE(record.Add(101, 100000, 0));
  EXPECT_EQ(record.Days(101, 101)[0].seconds, 24 * 60 * 60) << "a day holds no more than a day";
}

TEST_F(StoreFolderTest, Day367DropsDay1) {
  PrefsStore store(file_.string());
  PlayRecord record(store);
  for (int day = 1; day <= 366; ++day) ASSERT_TRUE(record.Add(day, 60, 1));
  EXPECT_EQ(record.Days(0, 1000).size(), 366u);
  // The window counts back from the newest day: 367 - 365 = 2 is the oldest day that still fits.
  ASSERT_TRUE(record.Add(367, 60, 1));
  const std::vector<PlayDay> kept = record.Days(0, 1000);
  ASSERT_EQ(kept.size(), 366u);
  EXPECT_EQ(kept.front().day, 2);
  EXPECT_EQ(kept.back().day, 367);
  // With 5000 as the newest day the window starts at 4635, so days 2 to 367 all drop out in one
  // call.
  ASSERT_TRUE(record.Add(5000, 60, 1));
  EXPECT_EQ(record.Days(0, 10000), (std::vector<PlayDay>{{5000, 60, 1}})) << "a jump ahead leaves only the new day";
}

TEST_F(StoreFolderTest, TheRecordAndTheSettingsShareTheFileAcrossRestarts) {
  {
    // The inner scope closes this store, so the checks below read what reached the file and not
    // what was in memory.
    PrefsStore store(file_.string());
    store.SetInt("Sound", 1);
    ASSERT_TRUE(PlayRecord(store).Add(7, 42, 2));
  }
  PrefsStore store(file_.string());
  EXPECT_EQ(store.GetInt("Sound"), 1);
  EXPECT_EQ(PlayRecord(store).Days(7, 7), (std::vector<PlayDay>{{7, 42, 2}}));
  // Checked after the second opening, the first one to find the record's table already in the
  // file.
  EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1")) << "the record's table is not a foreign one";
  EXPECT_TRUE(LoggedErrors().empty());
}

TEST_F(StoreFolderTest, ATableOfAnotherLayoutIsLeftAloneAndNothingIsRecorded) {
  // The table must exist before the store opens, so that the record meets a layout it did not
  // create.
  RunSql(file_, "CREATE TABLE play_days(day TEXT, note TEXT); INSERT INTO play_days VALUES('x', 'y')");
  PrefsStore store(file_.string());
  PlayRecord record(store);
  EXPECT_FALSE(record.Add(1, 60, 1));
  EXPECT_TRUE(record.Days(0, 10).empty());
  // The refused record does not stop settings from being set in the same store.
  store.SetInt("Hint", 0);
  EXPECT_EQ(store.GetInt("Hint", 1), 0);
}

TEST_F(StoreFolderTest, AStoreInMemoryRecordsNothingAndSaysSo) {
  fs::create_directory(file_);  // a folder where the file should be
  PrefsStore store(file_.string());
  ASSERT_FALSE(store.IsWritable());
  EXPECT_FALSE(PlayRecord(store).Add(1, 60, 1));
  EXPECT_TRUE(PlayRecord(store).Days(0, 10).empty());
}

TEST_F(StoreFolderTest, DeletingByPrefixTakesOnlyThoseKeysDurably) {
  {
    PrefsStore store(file_.string());
    for (const char* key : {"Capitals-Shape-1-isLocked", "Capitals-Shape-10-Stars", "LetterCap_3", "Numbers-Shape-1-isLocked",
                            "Number_1", "Sound"})
      store.SetInt(key, 1);
    store.DeleteKeysStartingWith({"Capitals-Shape-", "LetterCap_"});
    // This reads the open store; the reopened one below shows that the deletion reached the file.
    EXPECT_FALSE(store.HasKey("Capitals-Shape-10-Stars"));
  }
  PrefsStore store(file_.string());
  for (const char* gone : {"Capitals-Shape-1-isLocked", "Capitals-Shape-10-Stars", "LetterCap_3"}) EXPECT_FALSE(store.HasKey(gone)) << gone;
  for (const char* kept : {"Numbers-Shape-1-isLocked", "Number_1", "Sound"}) EXPECT_EQ(store.GetInt(kept), 1) << kept;
}

}  // namespace
}  // namespace pw
