// A tap on the logo card or on the start screen brings the menu at once.
#include "app_test.h"

namespace pw::test {
namespace {

class TapToSkip : public AppTest {};

TEST_F(TapToSkip, ATapOnTheLogoCardGoesToTheMenuPastTheStartScreen) {
  Load("Logo");
  RunTo(0.5);
  TapAt({200, 200});
  RunTo(0.7);
  ASSERT_EQ(SceneName(), "Main");
  EXPECT_TRUE(menu().MainMenuScreen->activeSelf());
  EXPECT_FALSE(menu().SplashScreen->activeSelf());
  EXPECT_EQ(Problems(), "");
}

TEST_F(TapToSkip, ATapOnTheStartScreenBringsTheBalloonsAtOnce) {
  Load("Main");
  GameObject& numbers = *menu().NumberScreen;
  RunTo(1.5);
  ASSERT_TRUE(menu().SplashScreen->activeSelf());
  TapAt({200, 200});
  EXPECT_FALSE(menu().SplashScreen->activeSelf());
  EXPECT_TRUE(menu().MainMenuScreen->activeSelf());
  auto offRest = [&] { return Vec3::Distance(numbers.localPosition(), Menu::kBalloonRest[0]); };
  EXPECT_GT(offRest(), 100);
  RunTo(3);
  // Floated in within a second, then bobbing about its place (14 units at most).
  EXPECT_LE(offRest(), 15) << "floated in";
  RunTo(10);  // past the start screen's own hand-over, which does not come again
  EXPECT_FALSE(menu().SplashScreen->activeSelf());
  EXPECT_LE(offRest(), 15);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
}  // namespace pw::test
