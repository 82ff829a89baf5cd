// The device class from the screen, the objects each class shows, and the tablet menu logo.
#include "app_test.h"

namespace pw::test {
namespace {

// One screen and what it should be classed as. The diagonal is in inches, and the name becomes the
// test's suffix, so it must be unique and made of letters, digits or underscores.
struct ScreenCase {
  const char* name;
  int width, height;
  float dpi;
  bool tablet;
  float diagonal;
};

class DeviceClass : public AppTest, public ::testing::WithParamInterface<ScreenCase> {};

// The size is the pixel diagonal over the density: 1920 x 1200 is about 2264 pixels, and 2264 /
// 224.17 gives 10.1. The 2400 x 1080 screen is large enough at 6.9 inches but stays a phone
// because its ratio is 2.22.
TEST_P(DeviceClass, TabletMeansMoreThanSixAndAHalfInchesAndARatioBelowTwo) {
  const ScreenCase& c = GetParam();
  StartEngine({c.width, c.height, c.dpi});
  EXPECT_NEAR(DeviceChecker::DeviceDiagonalSizeInInches(), c.diagonal, 0.01f);
  EXPECT_EQ(DeviceChecker::IsTablet(), c.tablet);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DeviceClass,
    ::testing::Values(ScreenCase{"Tablet10inch", 1920, 1200, 224.17f, true, 10.1f},
                      ScreenCase{"Phone7inchRatio2", 2400, 1080, 381.42f, false, 6.9f},
                      ScreenCase{"Phone6inch", 1600, 1000, 314.47f, false, 6.0f},
                      ScreenCase{"PortraitTablet", 1200, 1920, 224.17f, true, 10.1f},
                      // 1248 / 320 and 1664 / 320 give a diagonal of exactly 6.5f: not above.
                      ScreenCase{"Exactly6point5", 1248, 1664, 320.f, false, 6.5f},
                      ScreenCase{"JustAbove6point5", 1248, 1664, 319.f, true, 6.52f},
                      // A screen that reports no density tells no size.
                      ScreenCase{"UnknownDensity", 1920, 1200, 0.f, false, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

// The 0.01 tolerance above would also accept a diagonal slightly over 6.5, which would no longer
// test the boundary, so this one compares exactly. Being a TEST_F it runs once and must not call
// GetParam.
TEST_F(DeviceClass, TheDiagonalIsExactlySixAndAHalfAtTheBoundary) {
  StartEngine({1248, 1664, 320});
  EXPECT_EQ(DeviceChecker::DeviceDiagonalSizeInInches(), 6.5f);
}

// A DeviceChecker built in code, its fields set before its object first becomes active.
class DeviceCheck : public AppTest {
 protected:
  // These belong to the engine that Check started; after a reset, use the ones the next Check
  // returns.
  struct Objects {
    GameObject *mobile, *tablet, *monkey;
  };
  Objects Check(HeadlessOptions screen, bool other, bool other2, bool other3, bool withLayoutObjects = true) {
    StartEngine(screen);
    Objects o{engine->CreateObject("ReloadMobile"), engine->CreateObject("Reloadtablet"), engine->CreateObject("Monkey")};
    // Hidden beforehand, so a phone case that finds it active shows that the checker turned it on.
    o.mobile->SetActive(false);
    GameObject* holder = engine->CreateObject("DeviceChecker");
    holder->SetActive(false);
    auto* checker = holder->AddComponent<DeviceChecker>();
    // Without them the two layout fields keep their defaults, while Monkey is still set.
    if (withLayoutObjects) {
      checker->ReloadMobile = o.mobile;
      checker->Reloadtablet = o.tablet;
    }
    checker->Monkey = o.monkey;
    checker->Other = other;
    checker->Other2 = other2;
    checker->Other3 = other3;
    // This must stay the last step: the callers look at the objects without running a frame, so
    // the checker has to do its work during this call.
    holder->SetActive(true);
    return o;
  }
  static constexpr HeadlessOptions kTablet{1920, 1200, 224.17f};
  static constexpr HeadlessOptions kPhone{2400, 1080, 381.42f};
};

TEST_F(DeviceCheck, EachClassShowsItsOwnObjectsAndLogsItsName) {
  Objects t = Check(kTablet, false, false, false);
  EXPECT_TRUE(DeviceChecker::Tablet);
  EXPECT_FALSE(t.mobile->activeSelf());
  EXPECT_TRUE(t.tablet->activeSelf());
  EXPECT_TRUE(t.monkey->activeSelf());
  EXPECT_TRUE(Logged("Tablet"));

  engine.reset();
  // Drops the lines logged by the tablet run, so "Mobile" below can only come from the phone run.
  Debug::Clear();
  Objects p = Check(kPhone, true, true, true);
  EXPECT_FALSE(DeviceChecker::Tablet);
  EXPECT_TRUE(p.mobile->activeSelf());
  EXPECT_FALSE(p.tablet->activeSelf());
  EXPECT_TRUE(p.monkey->activeSelf()) << "phones keep the mascot whatever the rules";
  EXPECT_TRUE(Logged("Mobile"));
}

TEST_F(DeviceCheck, LayoutObjectsMayBeNone) {
  Check(kTablet, false, false, false, false);
  EXPECT_TRUE(DeviceChecker::Tablet);
  EXPECT_EQ(Problems(), "");
}

// The first three rows differ only in the game, so they show that Other and Other2 together hide
// the mascot for game 2 but not for 0 or 3.
TEST_F(DeviceCheck, TabletRulesHideTheMascot) {
  struct Case {
    bool other, other2, other3;
    int currentGame;
    bool hidden;
  };
  const Case cases[] = {
      {true, true, false, 2, true},    // letters
      {true, true, false, 0, false},   // numbers
      {true, true, false, 3, false},   // words
      {true, false, false, 2, false},  // both rules needed
      {false, false, true, 0, true},   // Other3 hides it always
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.other << c.other2 << c.other3 << " game " << c.currentGame);
    engine.reset();
    // CurrentGame is static and outlives the engine, so each case sets it, and does so before
    // Check because the checker acts as soon as it is activated.
    Menu::CurrentGame = c.currentGame;
    Objects o = Check(kTablet, c.other, c.other2, c.other3);
    EXPECT_EQ(o.monkey->activeSelf(), !c.hidden);
  }
}

// On a tablet the menu's tablet logo comes down to y 449; back from the number level screen it
// rests at 409 like the phone logo.
TEST_F(DeviceCheck, TabletLogoRestsAt449AndAt409AfterGoingBackToMain) {
  StartEngine(kTablet);
  // Skips the start screen, so the logo starts coming down at once and is at rest by 1.1 s.
  Menu::Splash = true;
  Load("Main");
  RunTo(0);
  ASSERT_TRUE(DeviceChecker::Tablet);
  Menu& m = menu();
  EXPECT_TRUE(m.LogoTablet->activeSelf());
  EXPECT_FALSE(m.Logo->activeSelf());
  RunTo(0.1 + 1);
  EXPECT_EQ(m.LogoTablet->localPosition(), (Vec3{0, 449, 0}));
  RunTo(2.5);
  EXPECT_EQ(m.LogoTablet->localPosition(), (Vec3{0, 449, 0})) << "the tablet logo does not bob";

  // Opens the number level screen directly, without its balloon, so that CloseMenus has a screen
  // to go back from.
  m.NumberSelectionScreen->SetActive(true);
  m.CloseMenus();
  const double closed = Now();
  // The screen is gone 0.1 + 0.75 s after closing, and the logo gets 1 s more to come down: 1.85 s
  // in all.
  RunTo(closed + 0.1 + 0.75 + 1);
  EXPECT_EQ(m.LogoTablet->localPosition(), (Vec3{0, 409, 0}));
}

// The phone logo rests at 409 on its first arrival, where the tablet logo stops at 449.
TEST_F(DeviceCheck, PhoneLogoComesDownTo409) {
  StartEngine(kPhone);
  Menu::Splash = true;
  Load("Main");
  RunTo(0.1 + 1);
  Menu& m = menu();
  EXPECT_FALSE(m.LogoTablet->activeSelf());
  EXPECT_EQ(m.Logo->localPosition(), (Vec3{0, 409, 0}));
}

}  // namespace
}  // namespace pw::test
