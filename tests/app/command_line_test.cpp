// The game's switches: each sets its own choice and nothing else.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

// Parses each switch alone and reads back all five fields, so a switch that also sets another's
// choice fails as surely as one that sets nothing.
TEST(CommandLineTest, EachSwitchSetsItsOwnChoice) {
  struct Case {
    const char* flag;
    bool game::CommandLine::*choice;
  };
  const Case cases[] = {{"--fullscreen", &game::CommandLine::fullscreen},
                        {"--mute", &game::CommandLine::mute},
                        {"--verbose", &game::CommandLine::verbose},
                        {"--help", &game::CommandLine::help},
                        {"--version", &game::CommandLine::version}};
  for (const Case& c : cases) {
    const game::CommandLine parsed = game::ParseCommandLine({c.flag});
    // Comparing addresses expects true only for the row being parsed: "--mute" must give mute true
    // and the other four false.
    for (const Case& other : cases) EXPECT_EQ(parsed.*other.choice, &other == &c) << c.flag << " and " << other.flag;
  }
}

}  // namespace
}  // namespace pw::test
