// Libraries loaded while the game runs: what is missing is named, never called.
#include "platform/system/shared_library.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

using Strlen = size_t (*)(const char*);

TEST(SharedLibrary, BindsWhatItHasAndNamesTheFirstThingMissing) {
  SharedLibrary libc("libc.so.6");
  Strlen length = nullptr, missing = nullptr;
  libc.Bind("strlen", length);
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("pipwick"), 7u);
  EXPECT_EQ(libc.error(), "");

  // A failed Bind leaves the pointer null and records an error. The second failure does not
  // replace the first, so the message still names no_such_function.
  libc.Bind("no_such_function", missing);
  libc.Bind("no_other_function", missing);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(libc.error(), "libc.so.6 has no no_such_function");
}

TEST(SharedLibrary, AMissingFileIsNamedAndBindsNothing) {
  SharedLibrary absent("libpipwick-absent.so.9");
  // Starts out callable, so the null found afterwards proves that Bind cleared it.
  Strlen length = [](const char*) -> size_t { return 1; };
  absent.Bind("strlen", length);
  EXPECT_EQ(length, nullptr);
  // rfind from position 0 tests for a prefix; the system's own wording follows it.
  EXPECT_EQ(absent.error().rfind("libpipwick-absent.so.9 cannot be loaded: ", 0), 0u) << absent.error();
}

}  // namespace
}  // namespace pw
