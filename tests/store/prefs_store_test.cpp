/*
 * Checks PrefsStore against real files in a folder made afresh for each test. Most tests write
 * through one store, let its scope end so that it closes, then open a second one on the same path,
 * so the answers come from the file and not from memory. The damage tests put a broken or foreign
 * file at that path first, open a store over it, and read the files directly to see where the old
 * bytes went. Logged errors are shared state: the fixture clears them before each test, and a test
 * that expects one clears them again before checking that a later opening is quiet.
 */
#include "platform/store/prefs_store.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "store/store_folder.h"

namespace pw {
namespace {

using PrefsStoreTest = StoreFolderTest;

TEST_F(PrefsStoreTest, ValuesOfEachKindSurviveReopening) {
  // FLT_MIN / 4 is a subnormal, and FLT_MAX and infinity lie at the far end, so the exact
  // comparison below fails if storing loses precision or range. NaN is kept out of the list
  // because it equals nothing, itself included.
  const std::vector<float> floats = {0.f, -0.5f, FLT_MIN / 4, FLT_MAX,
                                     std::numeric_limits<float>::infinity()};
  {
    PrefsStore store(file_);
    store.SetInt("stars", 12);
    store.SetInt("lowest", std::numeric_limits<int>::min());
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetFloat("nan", NAN);
    store.SetString("name", "Pip");
    store.SetString("empty", "");
    // One key set with two kinds: the later call replaces both value and kind, so after reopening
    // GetString finds the text and GetInt gives its fallback.
    store.SetInt("changed", 1);
    store.SetString("changed", "now text");
  }
  PrefsStore store(file_);
  EXPECT_EQ(store.GetInt("stars"), 12);
  EXPECT_EQ(store.GetInt("lowest"), std::numeric_limits<int>::min());
  for (size_t i = 0; i < floats.size(); ++i) {
    // The fallback 7 is not among the stored values, so a lost key cannot pass for a stored one,
    // not even for the 0 at index 0.
    EXPECT_EQ(store.GetFloat("f" + std::to_string(i), 7.f), floats[i]) << i;
  }
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetString("name"), "Pip");
  EXPECT_TRUE(store.HasKey("empty"));
  // A stored empty string is a value, distinct from an absent key, so the fallback must not
  // appear.
  EXPECT_EQ(store.GetString("empty", "fallback"), "");
  EXPECT_EQ(store.GetString("changed"), "now text");
  EXPECT_EQ(store.GetInt("changed", -1), -1);
  EXPECT_TRUE(LoggedErrors().empty());
}

// A getter answers only for the kind a key was set with and does not convert: the int 3 under
// "count" read as a float gives the fallback 9, not 3.
TEST_F(PrefsStoreTest, AbsentKeysAndOtherKindsGiveTheFallback) {
  PrefsStore store(file_);
  store.SetInt("count", 3);
  store.SetFloat("volume", 0.5f);
  store.SetString("name", "Pip");
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing", 4), 4);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("missing", "x"), "x");
  EXPECT_EQ(store.GetFloat("count", 9.f), 9.f);
  EXPECT_EQ(store.GetString("count", "x"), "x");
  EXPECT_EQ(store.GetInt("volume", 9), 9);
  EXPECT_EQ(store.GetInt("name", 9), 9);
}

TEST_F(PrefsStoreTest, DeletionsArePersisted) {
  {
    PrefsStore store(file_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Deleting a key that was never set must leave the others alone, as the check of "b" shows.
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
  }
  {
    PrefsStore store(file_);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    // The store stays usable after DeleteAll: "c", set afterwards in the same session, is there at
    // the third opening while "b" is gone.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    store.SetInt("c", 3);
  }
  PrefsStore store(file_);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(PrefsStoreTest, KeysAndValuesAreStoredLiterally) {
  // Each text serves as a key and within its value: quotes, SQL, LIKE wildcards, parameter names,
  // and bytes beyond ASCII. The length 10 is passed because a string built from the bare literal
  // would end at the NUL: 3 + 1 + 6 characters.
  const std::vector<std::string> texts = {
      "it's", "say \"hi\"", "a; b", "x'); DROP TABLE prefs; --", "%_*", "?1 :name @x $y",
      std::string("nul\0inside", 10), "\xF0\x9F\x90\xA5 chick"};
  {
    PrefsStore store(file_);
    for (const std::string& text : texts) store.SetString(text, text + "!");
  }
  PrefsStore store(file_);
  for (const std::string& text : texts) EXPECT_EQ(store.GetString(text), text + "!") << text;
  // A key cut short at its NUL would have been stored as "nul".
  EXPECT_FALSE(store.HasKey("nul"));
  EXPECT_TRUE(LoggedErrors().empty());
}

TEST_F(PrefsStoreTest, CreatesMissingParentFolders) {
  const fs::path nested = dir_ / "a" / "b" / "prefs.db";
  {
    PrefsStore store(nested);
    store.SetInt("x", 1);
    EXPECT_EQ(store.File(), nested);
  }
  EXPECT_TRUE(fs::exists(nested));
  EXPECT_EQ(PrefsStore(nested).GetInt("x"), 1);
}

// One way for a store file to be unusable. The function puts the file at the given path before any
// store opens it.
struct BadStore {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadStore. It makes failure messages show the name rather than raw bytes.
void PrintTo(const BadStore& store, std::ostream* out) { *out << store.name; }

// The generator is seeded anew in each call, so equal counts give equal bytes.
// MovingAsideKeepsEarlierCopies relies on that to rebuild what it wrote.
std::string RandomBytes(size_t count) {
  Rng rng(2024);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(rng.Next(256));
  return bytes;
}

class BadStoreTest : public PrefsStoreTest, public ::testing::WithParamInterface<BadStore> {};

TEST_P(BadStoreTest, IsMovedAsideAndReplacedByAFreshStore) {
  GetParam().make(file_);
  // += extends the file name itself, giving "prefs.db-wal", where / would name a child. It works
  // on a temporary copy because file_ is const.
  const fs::path wal = fs::path(file_) += "-wal";
  // Both files are read before the store opens, since opening moves them. ReadFile gives an empty
  // string for a file that is not there, so a case without a -wal compares empty with empty.
  const std::string original = ReadFile(file_);
  const std::string originalWal = ReadFile(wal);
  const fs::path aside = dir_ / "prefs.db.corrupt-1";

  {
    PrefsStore store(file_);
    EXPECT_FALSE(store.HasKey("stars"));
    store.SetInt("stars", 5);
  }
  EXPECT_EQ(ReadFile(aside), original);
  EXPECT_EQ(ReadFile(fs::path(aside) += "-wal"), originalWal);
  const std::vector<std::string> errors = LoggedErrors();
  // One error for the whole move, naming both the old and the new path. The assertion stops the
  // test before errors[0] could be read from an empty list.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];

  // With the first error cleared, reopening must log nothing: the replacement is an ordinary store
  // that kept its value.
  Debug::Clear();
  EXPECT_EQ(PrefsStore(file_).GetInt("stars"), 5);
  EXPECT_TRUE(LoggedErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadStoreTest,
    ::testing::Values(
        BadStore{"RandomBytes",
                 [](const fs::path& file) {
                   WriteFile(file, RandomBytes(5000));
                   WriteFile(fs::path(file) += "-wal", "wal bytes");
                 }},
        BadStore{"ForeignSchema",
                 [](const fs::path& file) {
                   RunSql(file, "CREATE TABLE scores(id INTEGER, who TEXT);"
                                "INSERT INTO scores VALUES(1, 'a');");
                 }},
        BadStore{"ForeignSchemaWithWal",
                 [](const fs::path& file) {
                   RunSql(file,
                          "PRAGMA journal_mode=WAL; CREATE TABLE scores(id INTEGER);"
                          "INSERT INTO scores VALUES(1);",
                          true);
                   // Makes sure that the case really has commits waiting in the -wal. A fatal
                   // assertion needs a function returning void, and here it leaves only this
                   // lambda.
                   ASSERT_FALSE(ReadFile(fs::path(file) += "-wal").empty());
                 }},
        BadStore{"PrefsTableOfAnotherShape",
                 [](const fs::path& file) {
                   // The table name matches but there is no kind column, so the name alone must
                   // not be enough to accept the file.
                   RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                "INSERT INTO prefs VALUES('stars', 3);");
                 }},
        BadStore{"DamagedPage",
                 [](const fs::path& file) {
                   {
                     PrefsStore store(file);
                     for (int i = 0; i < 1000; ++i) store.SetInt("key" + std::to_string(i), i);
                   }
                   std::string bytes = ReadFile(file);
                   // The replacement covers bytes 4096 to 8191, the second page. Page one with the
                   // header stays whole, so the file still looks like a database, and the equal
                   // length keeps later pages in place.
                   ASSERT_GT(bytes.size(), 8192u);
                   bytes.replace(4096, 4096, RandomBytes(4096));  // the table's first page
                   WriteFile(file, bytes);
                 }},
        // Damage that no read of the table meets: only the check of the whole file finds it.
        BadStore{"DamagedFreeList",
                 [](const fs::path& file) {
                   {
                     PrefsStore store(file);
                     for (int i = 0; i < 1000; ++i) store.SetInt("key" + std::to_string(i), i);
                     // Deleting the rows hands their pages to the free list, which the damage
                     // below needs.
                     store.DeleteAll();
                   }
                   std::string bytes = ReadFile(file);
                   // Plain char may be signed, and a byte of 128 or more would then spoil the
                   // number put together from it.
                   const auto byteAt = [&](size_t i) {
                     return static_cast<unsigned char>(bytes[i]);
                   };
                   // The header's bytes 32..35 hold the first free-list page, numbered from 1.
                   const size_t trunk = (size_t{byteAt(32)} << 24) | (byteAt(33) << 16) |
                                        (byteAt(34) << 8) | byteAt(35);
                   // Zero means an empty free list, and trunk - 1 would wrap around; page 1 holds
                   // the header.
                   ASSERT_GT(trunk, 1u);
                   bytes.replace((trunk - 1) * 4096, 4096, RandomBytes(4096));
                   WriteFile(file, bytes);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, MovingAsideKeepsEarlierCopies) {
  const fs::path firstAside = dir_ / "prefs.db.corrupt-1";
  WriteFile(firstAside, "older copy");
  WriteFile(file_, RandomBytes(3000));

  PrefsStore store(file_);
  EXPECT_EQ(ReadFile(firstAside), "older copy");
  // The number 1 is taken, so the copy goes to the next one and the older file keeps its content.
  EXPECT_EQ(ReadFile(dir_ / "prefs.db.corrupt-2"), RandomBytes(3000));
  store.SetInt("x", 1);
  EXPECT_EQ(store.GetInt("x"), 1);
}

// Rows written by another program or version whose value does not fit the kind beside it.
TEST_F(PrefsStoreTest, ValuesThatDoNotFitTheirKindReadAsAbsent) {
  {
    // Opening and closing a store creates the file with its prefs table, which the INSERT needs.
    PrefsStore store(file_);
  }
  // The columns are key, kind and value, with kind 0 for int, 1 for float and 2 for string.
  // 5000000000 is beyond an int's 2147483647, and 9 is no known kind.
  RunSql(file_,
         "INSERT INTO prefs VALUES"
         "('Music', 0, 'zero'), ('Sound', 0, 0.5), ('Hint', 0, 5000000000), ('Ads', 0, x'01'),"
         "('Once', 0, 1.0), ('volume', 1, 'loud'), ('name', 2, 7), ('level', 1, 3),"
         "('stars', 0, 2), ('future', 9, 1)");
  PrefsStore store(file_);
  for (const char* absent : {"Music", "Sound", "Hint", "Ads", "volume", "name", "future"}) {
    EXPECT_FALSE(store.HasKey(absent)) << absent;
  }
  EXPECT_EQ(store.GetInt("Once"), 1);  // a whole number stored as a real is that number
  EXPECT_EQ(store.GetFloat("level"), 3.f);
  EXPECT_EQ(store.GetInt("stars"), 2);
  // Unfit rows hide only themselves: the file stays in place, writable, and nothing is logged.
  EXPECT_TRUE(store.IsWritable());
  EXPECT_TRUE(LoggedErrors().empty());
  EXPECT_FALSE(fs::exists(dir_ / "prefs.db.corrupt-1"));
}

TEST_F(PrefsStoreTest, CurrentIsTheInstalledStore) {
  EXPECT_FALSE(PrefsStore::HasCurrent());
  EXPECT_THROW(PrefsStore::Current(), std::logic_error);

  PrefsStore::Install(std::make_unique<PrefsStore>(file_));
  // Stops here if nothing is installed, since Current would throw on the next line.
  ASSERT_TRUE(PrefsStore::HasCurrent());
  PrefsStore::Current().SetInt("level", 4);
  EXPECT_EQ(PrefsStore::Current().File(), file_);

  PrefsStore::Install(nullptr);  // closes and saves
  EXPECT_FALSE(PrefsStore::HasCurrent());
  EXPECT_EQ(PrefsStore(file_).GetInt("level"), 4);
}

}  // namespace
}  // namespace pw
