// Scripted play prints the current stroke's points on the screen, the route the trace command
// follows, for a finger driven from outside the game (the side-by-side measuring).
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tracing_test.h"

namespace pw::test {
namespace {

class PrintStroke : public TracingTest {};

TEST_F(PrintStroke, PrintsTheRouteOfTheCurrentStrokeAndFollowsItAlong) {
  StartTracing("words", 0);  // cat
  auto printed = [&] {
    std::istringstream in("print-stroke\n");
    std::ostringstream out, err;
    EXPECT_EQ(ScriptedPlay(*engine, out, err).Run(in), 0) << err.str();
    return out.str();
  };
  auto expected = [&] {
    std::string line = "stroke";
    for (Vec2 p : controller().CurrentStrokeOnScreen())
      line += ' ' + std::to_string(std::lround(p.x)) + ' ' + std::to_string(std::lround(p.y));  // chars: g++ 12 warns falsely on " " + string
    return line + "\n";
  };
  const std::string first = printed();
  EXPECT_EQ(first, expected());
  EXPECT_GT(first.size(), std::string("stroke 1 1 2 2\n").size());
  ASSERT_EQ(Play("trace 0.5\n"), 0) << playErrors;  // c has one stroke: the a's first is next
  EXPECT_EQ(printed(), expected());
  EXPECT_NE(printed(), first);
}

}  // namespace
}  // namespace pw::test
