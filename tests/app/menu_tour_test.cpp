// The built game played from the logo to the exit by a play script.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

TEST(MenuTour, FirstVisitFromLogoToExit) {
  // The process id keeps test runs at the same time out of each other's data. Clearing the
  // directory first makes this a first visit even when an earlier run with the same id left saves
  // behind.
  auto data = std::filesystem::path(::testing::TempDir()) / ("pipwick_menu_tour_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  const auto script = std::filesystem::path(PIPWICK_TEST_FIXTURES).parent_path() / "app" / "fixtures" / "menu_tour.play";
  std::string cmd = std::string(PIPWICK_BINARY) + " --headless --screen 2340x1080 --dpi 400 --script " + script.string() +
                    " --data-dir " + data.string() + " 2>&1";
  std::string output;
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) output.append(buf.data(), n);
  int status = pclose(pipe);
  // The exit code means something only after a normal exit, so that is asserted first.
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  std::filesystem::remove_all(data);
}

}  // namespace
