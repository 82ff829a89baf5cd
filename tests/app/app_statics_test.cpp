// The state the app scripts keep for the process goes back to its start with one call, which
// every app test makes before it begins.
#include "app_test.h"

namespace pw::test {
namespace {

TEST_F(AppTest, TheAppScriptsStaticsGoBackToTheirStart) {
  Menu::Splash = Menu::words = Menu::Once = true;
  Menu::CurrentGame = 3;
  Menu::LetterType = 2;
  UIEvents::GameID = 4;
  DeviceChecker::Tablet = true;
  AppServices::simulatedStatus = DependencyStatus::UnavailableOther;
  Ads::Instance().ShowAdvert(AdEvent::ON_LOAD_MAIN_SCENE);

  ProcessStatics::ResetAll();
  EXPECT_FALSE(Menu::Splash || Menu::words || Menu::Once);
  EXPECT_EQ(Menu::CurrentGame, 0);
  EXPECT_EQ(Menu::LetterType, 0);
  EXPECT_EQ(UIEvents::GameID, 0);
  EXPECT_FALSE(DeviceChecker::Tablet);
  EXPECT_EQ(AppServices::simulatedStatus, DependencyStatus::Available);
  EXPECT_TRUE(Ads::Instance().requests().empty());
}

}  // namespace
}  // namespace pw::test
