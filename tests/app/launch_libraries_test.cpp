// The game is linked only to what its first frame needs: the libraries of web requests, of
// sound and of picture files are loaded when first used, so a launch does not wait for them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace pw::test {
namespace {

// The libraries the system's loader would load for the game binary, as ldd lists them.
std::string LibrariesLoadedAtLaunch() {
  FILE* pipe = popen("LD_TRACE_LOADED_OBJECTS=1 " PIPWICK_BINARY " 2>&1", "r");
  if (!pipe) return "";
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  pclose(pipe);
  return out;
}

TEST(LaunchLibraries, WebSoundAndPictureFileLibrariesWaitUntilUsed) {
  const std::string libraries = LibrariesLoadedAtLaunch();
  ASSERT_NE(libraries.find("libSDL2-2.0.so"), std::string::npos) << "not the game's list:\n" << libraries;
  for (const char* later : {"libcurl", "libSDL2_mixer", "libSDL2_image", "libfluidsynth", "libssl", "libtiff"})
    EXPECT_EQ(libraries.find(later), std::string::npos) << later << " is loaded at launch";
}

}  // namespace
}  // namespace pw::test
