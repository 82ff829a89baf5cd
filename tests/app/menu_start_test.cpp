// The menu scene's start: first run, the start screen, stored switches and the way back from
// tracing.
#include "app_test.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"

namespace pw::test {
namespace {

class MenuStart : public AppTest {};

bool Near(Vec3 a, Vec3 b, float tolerance) { return Vec3::Distance(a, b) <= tolerance; }

TEST_F(MenuStart, FirstLaunchWritesTheDefaultsAndShowsTheSwitchesOn) {
  Load("Main");
  RunTo(0);
  for (const char* key : {"Once", "Sound", "Music", "Hint", "Ads"}) EXPECT_EQ(prefs().GetInt(key), 1) << key;
  Menu& m = menu();
  for (GameObject* on : {m.SoundOn.get(), m.MusicOn.get(), m.HintOn.get()}) EXPECT_TRUE(on->activeSelf()) << on->name;
  for (GameObject* off : {m.SoundOff.get(), m.MusicOff.get(), m.HintOff.get()}) EXPECT_FALSE(off->activeSelf()) << off->name;
  EXPECT_TRUE(m.AudioSource->activeSelf());
  EXPECT_TRUE(m.BgSound->activeSelf());
  EXPECT_TRUE(Menu::Splash);
  EXPECT_EQ(Problems(), "");
}

// Each piece of the start screen waits off-screen and starts sliding back at its time; the
// hidden loading text is left where it is.
TEST_F(MenuStart, StartScreenPiecesSlideInOnTime) {
  Load("Main");
  struct Piece {
    const char* path;
    Vec3 offset;   // how far off-screen it waits
    double start;  // when its slide begins
  };
  const Piece pieces[] = {
      {"/Canvas/SplashScreen/Frame", {-5000, 0, 0}, 0.5},
      {"/Canvas/SplashScreen/logo", {5000, 0, 0}, 0.9},
      {"/Canvas/SplashScreen/Mobkey", {0, 5000, 0}, 1.3},
  };
  Vec3 rest[3];
  for (int i = 0; i < 3; ++i) rest[i] = Object(pieces[i].path).localPosition();
  GameObject& loading = *menu().LoadingTxt;
  const Vec3 loadingAt = loading.localPosition();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(pieces[i].path);
    GameObject& piece = Object(pieces[i].path);
    RunTo(pieces[i].start - kFrame);
    // The mascot's idle animation moves it by a few units.
    EXPECT_TRUE(Near(piece.localPosition(), rest[i] + pieces[i].offset, 6))
        << Now() << ": " << piece.localPosition().x << ", " << piece.localPosition().y;
    RunTo(pieces[i].start + 3 * kFrame);
    float left = Vec3::Distance(piece.localPosition(), rest[i]);
    EXPECT_LT(left, 0.95f * pieces[i].offset.Magnitude()) << "the slide has begun";
  }
  RunTo(1.3 + 0.75 - kFrame);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(Object(pieces[i].path).localPosition(), rest[i], 6)) << pieces[i].path;
  EXPECT_FALSE(menu().MainMenuScreen->activeSelf());
  EXPECT_FALSE(loading.activeSelf()) << "nothing is loading";
  EXPECT_EQ(loading.localPosition(), loadingAt);
}

// The balloon menu comes as the last piece of the start screen lands, 2.05 s in.
TEST_F(MenuStart, BalloonsFloatInAfterTheStartScreenWhichThenHides) {
  Load("Main");
  GameObject& numbers = *menu().NumberScreen;
  const Vec3 start = numbers.localPosition();
  RunTo(2.05 - kFrame);
  EXPECT_FALSE(menu().MainMenuScreen->activeSelf());
  RunTo(2.05);
  EXPECT_TRUE(menu().MainMenuScreen->activeSelf());
  EXPECT_TRUE(menu().SplashScreen->activeSelf());
  // StartMenu shows the logo at once and moves the first balloon 0.1 s later.
  GameObject& logo = DeviceChecker::Tablet ? *menu().LogoTablet : *menu().Logo;
  EXPECT_TRUE(logo.activeSelf());
  RunTo(2.15 - kFrame);
  EXPECT_EQ(numbers.localPosition(), start);
  RunTo(2.15 + kFrame);
  EXPECT_GT(numbers.localPosition().y, start.y);
  RunTo(2.6 - kFrame);
  EXPECT_TRUE(menu().SplashScreen->activeSelf());
  RunTo(2.6);
  EXPECT_FALSE(menu().SplashScreen->activeSelf());
  EXPECT_TRUE(Logged("Start screen ended: the balloons take taps"));
  RunTo(2.15 + 1);
  EXPECT_TRUE(Near(numbers.localPosition(), Menu::kBalloonRest[0], 0.01f));
}

// From launch, a child who taps nothing can touch a balloon within 4 s: the logo card, the start
// screen and the balloon's float in all fit.
TEST_F(MenuStart, ABalloonIsTouchableWithinFourSecondsOfLaunch) {
  Load("Logo");
  RunTo(4 - 2 * kFrame);  // a tap takes two frames
  ASSERT_EQ(SceneName(), "Main");
  ASSERT_FALSE(menu().SplashScreen->activeSelf());
  Tap(*menu().ComparisonScreen);  // where it is, floating in or not
  EXPECT_TRUE(menu().LockScreen->activeSelf()) << "the comparison balloon took the tap";
  EXPECT_EQ(Problems(), "");
}

TEST_F(MenuStart, SecondVisitSkipsTheStartScreen) {
  Load("Main");
  RunTo(1);
  Load("Main");
  RunTo(0);
  EXPECT_TRUE(menu().MainMenuScreen->activeSelf());
  EXPECT_FALSE(menu().SplashScreen->activeSelf());
  GameObject* balloons[5] = {menu().NumberScreen.get(), menu().ComparisonScreen.get(), menu().AlphabetsScreen.get(),
                             menu().CountingScreen.get(), menu().MatchingScreen.get()};
  RunTo(0.1 + kFrame);
  EXPECT_GT(balloons[0]->localPosition().y, -1100) << "floating in from below";
  // Matching starts last, 1.5 s in, and starts its idle animation when it rests 0.6 s later
  // (give or take a frame: the delay of a delayed call is a float, and 0.6f lies just above 0.6).
  RunTo(1.5 + 0.6 - kFrame);
  EXPECT_FALSE(balloons[4]->GetComponent<Animator>()->enabled());
  RunTo(1.5 + 0.6 + kFrame);
  for (int topic = 0; topic < 5; ++topic) {
    EXPECT_TRUE(balloons[topic]->GetComponent<Animator>()->enabled()) << topic;
    // The idle animation bobs a balloon by up to 14 units about its rest position.
    EXPECT_TRUE(Near(balloons[topic]->localPosition(), Menu::kBalloonRest[topic], 15)) << topic;
  }
  // Bounced in to full size; their idle animation pulses them by up to 6 %.
  for (GameObject* button : {menu().SettingBtns.get(), menu().ExitBtn.get(), menu().MoreBtns.get()})
    EXPECT_TRUE(Near(button->localScale(), Vec3::One(), 0.1f)) << button->name;
}

struct SwitchCase {
  const char* key;
  const char* row;
  const char* operation;
  std::string onFace, offFace, player;  // player: the object active exactly when on ("" none)
};

class SwitchRestart : public AppTest, public ::testing::WithParamInterface<SwitchCase> {};

// A child switches one setting off with the on face of the settings panel; after a restart of
// the app the switch still shows off.
TEST_P(SwitchRestart, SwitchedOffSettingStaysOffAfterARestart) {
  const SwitchCase& c = GetParam();
  const std::string row = std::string("/Canvas/SettingsScreen/Card/") + c.row + "/";
  Menu::Splash = true;  // no start screen: the menu buttons come at once
  Load("Main");
  RunTo(2.5);
  Tap(*menu().SettingBtns);
  RunTo(Now() + 0.8);
  ASSERT_EQ(menu().SettingsScreen->localPosition(), Menu::kPanelShown);
  Tap(Object(row + c.onFace));
  EXPECT_EQ(prefs().GetInt(c.key), 0);
  EXPECT_FALSE(Object(row + c.onFace).activeSelf());
  EXPECT_TRUE(Object(row + c.offFace).activeSelf());
  if (!c.player.empty()) {
    EXPECT_FALSE(Object(c.player).activeSelf());
  }

  Restart();
  Load("Main");
  RunTo(0);
  EXPECT_EQ(prefs().GetInt(c.key), 0);
  EXPECT_EQ(prefs().GetInt("Once"), 1);
  EXPECT_FALSE(Object(row + c.onFace).activeSelf());
  EXPECT_TRUE(Object(row + c.offFace).activeSelf());
  if (!c.player.empty()) {
    EXPECT_FALSE(Object(c.player).activeSelf());
  }
  for (const char* other : {"Sound", "Music", "Hint"})
    if (std::string(other) != c.key) {
      EXPECT_EQ(prefs().GetInt(other), 1) << other;
    }

  // And the off face turns it back on.
  Menu& m = menu();
  m.Call(c.operation, 1);
  EXPECT_EQ(prefs().GetInt(c.key), 1);
  EXPECT_TRUE(Object(row + c.onFace).activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchRestart,
                         ::testing::Values(SwitchCase{"Sound", "SoundRow", "SoundBtn", "SoundOn", "SoundOff", "/AudioSource"},
                                           SwitchCase{"Music", "MusicRow", "MusicBtn", "MusicOn", "MusicOff", "/BgSound"},
                                           SwitchCase{"Hint", "HintRow", "HintBtn", "HintOn", "HintOff", ""}),
                         [](const auto& info) { return std::string(info.param.key); });

// The sound switch's own click is heard both ways: not cut as the effects player is hidden, and
// not lost on the still hidden player when sound comes back on.
TEST_F(MenuStart, TheSoundSwitchClicksWhenTurningSoundOffAndOn) {
  Menu::Splash = true;
  Load("Main");
  RunTo(2.5);
  Tap(*menu().SettingBtns);
  RunTo(Now() + 0.8);
  auto clicksPlaying = [&] {
    int n = 0;
    for (const char* player : {"/AudioSource", "/SwitchClick"})
      n += Object(player).GetComponent<AudioSource>()->oneShotsPlaying();
    return n;
  };
  const std::string row = "/Canvas/SettingsScreen/Card/SoundRow/";
  Tap(Object(row + "SoundOn"));
  ASSERT_FALSE(menu().AudioSource->activeSelf());
  EXPECT_EQ(clicksPlaying(), 1) << "turning sound off";
  RunTo(Now() + 1);
  ASSERT_EQ(clicksPlaying(), 0);
  Tap(Object(row + "SoundOff"));
  ASSERT_TRUE(menu().AudioSource->activeSelf());
  EXPECT_EQ(clicksPlaying(), 1) << "turning sound on";
}

// The start writes only the first-run values that are missing; the switches show what is
// stored, read as every scene reads them (sound on only at 1), and are not written back.
TEST_F(MenuStart, StoredSettingsAreShownAsStoredAndOnlyMissingOnesWritten) {
  prefs().SetInt("Once", 1);
  prefs().SetInt("Sound", 7);
  prefs().SetInt("Music", 0);
  prefs().SetInt("Hint", 1);
  Load("Main");
  RunTo(0);
  EXPECT_EQ(prefs().GetInt("Sound"), 7);
  EXPECT_EQ(prefs().GetInt("Music"), 0);
  EXPECT_EQ(prefs().GetInt("Ads"), 1) << "missing, so given its first-run value";
  EXPECT_FALSE(menu().BgSound->activeSelf());
  EXPECT_FALSE(menu().AudioSource->activeSelf());
  EXPECT_TRUE(menu().SoundOff->activeSelf());
}

// Two launches on one data folder: the other turns music off and quits while this one is in a
// game; back in this one's menu, its start must not write its old value over it.
TEST_F(MenuStart, TheStartKeepsASwitchThatAnotherLaunchChanged) {
  Load("Main");
  RunTo(0);
  ASSERT_EQ(prefs().GetInt("Music"), 1);
  PrefsStore(prefs().File()).SetInt("Music", 0);
  Load("Main");
  RunTo(0);
  EXPECT_EQ(PrefsStore(prefs().File()).GetInt("Music"), 0);
}

TEST_F(MenuStart, ClearedStoreWritesTheFirstRunValuesAgain) {
  prefs().SetInt("Once", 1);
  prefs().SetInt("Sound", 0);
  prefs().DeleteAll();
  Load("Main");
  RunTo(0);
  for (const char* key : {"Once", "Sound", "Music", "Hint", "Ads"}) EXPECT_EQ(prefs().GetInt(key), 1) << key;
}

struct ReturnCase {
  int gameId;
  const char* panel;
};

class ReturnFromTracing : public AppTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnFromTracing, ReopensThePanelAtOnceWithTheMenuInPlace) {
  Menu::Splash = true;
  UIEvents::GameID = GetParam().gameId;
  Load("Main");
  RunTo(0);
  EXPECT_EQ(UIEvents::GameID, 0);
  EXPECT_TRUE(Object(GetParam().panel).activeSelf());
  for (const char* other : {"/Canvas/NumberSelectionScreen", "/Canvas/UpperLetter", "/Canvas/LowerCase", "/Canvas/WordCase"})
    if (std::string(other) != GetParam().panel) {
      EXPECT_FALSE(Object(other).activeSelf()) << other;
    }
  // StartMenuFast: everything in its place in the first frame, idle animations running.
  Menu& m = menu();
  GameObject* balloons[5] = {m.NumberScreen.get(), m.ComparisonScreen.get(), m.AlphabetsScreen.get(),
                             m.CountingScreen.get(), m.MatchingScreen.get()};
  for (int topic = 0; topic < 5; ++topic) {
    EXPECT_TRUE(balloons[topic]->GetComponent<Animator>()->enabled()) << topic;
    // One frame of idle animation has moved it by a few units at most.
    EXPECT_TRUE(Near(balloons[topic]->localPosition(), Menu::kBalloonRest[topic], 1)) << topic;
  }
  for (GameObject* button : {m.SettingBtns.get(), m.ExitBtn.get(), m.MoreBtns.get()}) {
    EXPECT_TRUE(Near(button->localScale(), Vec3::One(), 0.01f)) << button->name;
    EXPECT_TRUE(button->GetComponent<Animator>()->enabled()) << button->name;
  }
  EXPECT_FALSE(m.SplashScreen->activeSelf());
  EXPECT_TRUE(m.MainMenuScreen->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Panels, ReturnFromTracing,
                         ::testing::Values(ReturnCase{1, "/Canvas/NumberSelectionScreen"}, ReturnCase{2, "/Canvas/UpperLetter"},
                                           ReturnCase{3, "/Canvas/LowerCase"}, ReturnCase{4, "/Canvas/WordCase"}),
                         [](const auto& info) { return "GameID" + std::to_string(info.param.gameId); });

// The tracing scene's way back names the panel from what was traced.
TEST_F(MenuStart, LeavingTracingNamesThePanelOfWhatWasTraced) {
  struct Case {
    int currentGame, letterType, before, expected;
  };
  const Case cases[] = {
      {0, 0, 0, 1},  // a number
      {2, 0, 0, 2},  // a capital letter
      {2, 1, 0, 3},  // a small letter
      {3, 2, 0, 4},  // a word
      {2, 5, 3, 3},  // an unknown letter type leaves it as it was
      {1, 0, 2, 2},  // no tracing content leaves it as it was
  };
  StartEngine();
  UIEvents* events = engine->CreateObject("Events")->AddComponent<UIEvents>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.currentGame) + "/" + std::to_string(c.letterType));
    Menu::CurrentGame = c.currentGame;
    Menu::LetterType = c.letterType;
    Menu::words = true;
    UIEvents::GameID = c.before;
    Debug::Clear();
    events->LoadMainScene();
    EXPECT_EQ(UIEvents::GameID, c.expected);
    EXPECT_FALSE(Menu::words);
    EXPECT_TRUE(Logged("Game Id : " + std::to_string(c.expected)));
  }
  engine->Tick();
  EXPECT_EQ(SceneName(), "Main");
}

}  // namespace
}  // namespace pw::test
