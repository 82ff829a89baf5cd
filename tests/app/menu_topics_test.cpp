// Choosing a topic on the menu, the side panels, the back key and the number level screen.
#include "app_test.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"

namespace pw::test {
namespace {

// Opens the menu as on a second visit, with everything floated in and idle.
class MenuTopics : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Menu::Splash = true;
    Load("Main");
    RunTo(2.5);
  }
  GameObject* Balloon(int topic) {
    Menu& m = menu();
    GameObject* balloons[5] = {m.NumberScreen.get(), m.ComparisonScreen.get(), m.AlphabetsScreen.get(),
                               m.CountingScreen.get(), m.MatchingScreen.get()};
    return balloons[topic];
  }
};

struct QuizTopic {
  int topic;
  int sceneIndex;
  const char* name;
};

class QuizTopicChoice : public MenuTopics, public ::testing::WithParamInterface<QuizTopic> {};

TEST_P(QuizTopicChoice, OtherBalloonsFlyUpAndTheFirstGameLoadsAfterOneAndAHalfSeconds) {
  const QuizTopic& c = GetParam();
  GameObject* chosen = Balloon(c.topic);
  Tap(*chosen);
  const double choice = Now();
  EXPECT_TRUE(menu().LockScreen->activeSelf());
  const Vec3 chosenAt = chosen->localPosition();

  RunTo(choice + 0.25 - kFrame);
  for (int other = 0; other < 5; ++other)
    if (other != c.topic) {
      EXPECT_TRUE(Balloon(other)->GetComponent<Animator>()->enabled()) << other;
    }
  RunTo(choice + 0.25);
  for (int other = 0; other < 5; ++other)
    if (other != c.topic) {
      EXPECT_FALSE(Balloon(other)->GetComponent<Animator>()->enabled()) << other;
    }

  RunTo(choice + 1.5 - kFrame);
  ASSERT_EQ(SceneName(), "Main");
  for (int other = 0; other < 5; ++other) {
    if (other == c.topic) continue;
    Vec3 p = Balloon(other)->localPosition();
    EXPECT_NEAR(p.y, Menu::kFlownAwayY, 0.01) << other;
    EXPECT_NEAR(p.x, Menu::kBalloonRest[other].x, 15) << other;
  }
  // The chosen balloon stays, bobbing in its idle animation.
  EXPECT_TRUE(chosen->GetComponent<Animator>()->enabled());
  EXPECT_LT(Vec3::Distance(chosen->localPosition(), chosenAt), 30);

  RunTo(choice + 1.5);
  EXPECT_EQ(engine->activeScene()->buildIndex(), c.sceneIndex);
}

INSTANTIATE_TEST_SUITE_P(Quiz, QuizTopicChoice,
                         ::testing::Values(QuizTopic{1, 2, "Comparison"}, QuizTopic{3, 5, "Counting"},
                                           QuizTopic{4, 7, "Matching"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tracing needs the tracing scene, which this build does not have yet: the menu says so and
// stays, locked, after flying the other balloons away.
TEST_F(MenuTopics, ChoosingATracingTopicWithoutTracingStaysOnTheMenu) {
  struct Case {
    int topic;
    bool words;
    int currentGame;
  };
  for (const Case& c : {Case{0, false, 0}, Case{2, false, 2}, Case{2, true, 3}}) {
    SCOPED_TRACE(c.topic);
    Load("Main");
    RunTo(2.5);
    Debug::Clear();
    Menu::CurrentGame = 7;
    Menu::words = c.words;
    menu().WordCase->SetActive(true);
    menu().SelectTopic(c.topic);
    EXPECT_EQ(Menu::CurrentGame, c.currentGame);
    EXPECT_EQ(menu().WordCase->activeSelf(), c.topic != 2);
    RunTo(Now() + 1.5);
    EXPECT_EQ(SceneName(), "Main");
    EXPECT_TRUE(menu().LockScreen->activeSelf());
  }
}

TEST_F(MenuTopics, TraceHidesTheLetterPanelsFirst) {
  for (const Ref<GameObject>& panel : menu().lettersPnl) panel->SetActive(true);
  menu().Trace();
  for (const Ref<GameObject>& panel : menu().lettersPnl) EXPECT_FALSE(panel->activeSelf()) << panel->name;
  EXPECT_EQ(Menu::CurrentGame, 2);
}

TEST_F(MenuTopics, AnUnknownTopicOnlyLocksTheMenu) {
  menu().SelectTopic(5);
  EXPECT_TRUE(menu().LockScreen->activeSelf());
  RunTo(Now() + 2);
  EXPECT_EQ(SceneName(), "Main");
  for (int topic = 0; topic < 5; ++topic) EXPECT_TRUE(Balloon(topic)->GetComponent<Animator>()->enabled()) << topic;
}

// The lock screen takes every press once a topic is chosen.
TEST_F(MenuTopics, TheLockScreenTakesAllInput) {
  Tap(*Balloon(3));
  Tap(*menu().SettingBtns);
  RunTo(Now() + 1);
  EXPECT_EQ(menu().SettingsScreen->localPosition(), Menu::kPanelHidden);
}

// Under the lock screen an exit panel could not be used: once a topic is chosen the back key
// leaves it where it is, up to the scene change.
TEST_F(MenuTopics, BackKeyDoesNothingOnceATopicIsChosen) {
  Tap(*Balloon(3));
  PressBack();
  EXPECT_TRUE(Logged("Escape key was released"));
  RunTo(Now() + 1.2);
  EXPECT_EQ(SceneName(), "Main");
  EXPECT_EQ(menu().ExitScreen->localPosition(), Menu::kPanelHidden);
  RunTo(Now() + 0.5);
  EXPECT_EQ(SceneName(), "Counting1");
}

TEST_F(MenuTopics, BackKeySlidesTheExitPanelInAndItsButtonsWork) {
  GameObject& exitScreen = *menu().ExitScreen;
  ASSERT_EQ(exitScreen.localPosition(), Menu::kPanelHidden);
  PressBack();
  EXPECT_TRUE(Logged("Escape key was released"));
  RunTo(Now() + 0.75);
  EXPECT_EQ(exitScreen.localPosition(), Menu::kPanelShown);

  Tap(Object("/Canvas/ExitScreen/Card/Close"));
  RunTo(Now() + 0.75);
  EXPECT_EQ(exitScreen.localPosition(), Menu::kPanelHidden);
  EXPECT_FALSE(engine->quitRequested());

  PressBack();
  RunTo(Now() + 0.75);
  Tap(Object("/Canvas/ExitScreen/Card/Exit"));
  EXPECT_TRUE(engine->quitRequested());
}

// A panel's button speaks the panel's question as it slides in, through the menu's effects
// source, which the sound switch turns off.
TEST_F(AppTest, APanelsQuestionIsSpokenAsItOpensOnlyWithSoundOn) {
  struct Case {
    const char* button;
    const char* clip;
  };
  const Case cases[] = {{"/Canvas/MainMenuScreen/ExitBtn", "voice/screen_leave_the_game"},
                        {"/Canvas/MainMenuScreen/SettingBtns", "voice/screen_settings"},
                        {"back key", "voice/screen_leave_the_game"}};
  for (const Case& c : cases)
    for (int sound : {1, 0}) {
      SCOPED_TRACE(std::string(c.button) + " sound " + std::to_string(sound));
      prefs().SetInt("Once", 1);
      prefs().SetInt("Sound", sound);
      Menu::Splash = true;
      Load("Main");
      RunTo(2.5);
      if (std::string(c.button) == "back key")
        PressBack();
      else
        Tap(Object(c.button));
      const AudioSource& effects = *Object("/AudioSource").GetComponent<AudioSource>();
      EXPECT_EQ(effects.oneShotsPlaying() > 0, sound == 1);
      EXPECT_EQ(effects.lastOneShot() ? effects.lastOneShot()->key : "", sound == 1 ? c.clip : "");
    }
}

// The other two panels open from their buttons and close with their close buttons.
TEST_F(MenuTopics, SidePanelsSlideInAndOut) {
  struct Case {
    Ref<GameObject> button, panel;
    std::string close;
  };
  Menu& m = menu();
  for (const Case& c : {Case{m.SettingBtns, m.SettingsScreen, "/Canvas/SettingsScreen/Card/Close"},
                        Case{m.MoreBtns, m.MoreGamesScreen, "/Canvas/MoreGamesScreen/Card/Close"},
                        Case{m.ExitBtn, m.ExitScreen, "/Canvas/ExitScreen/Card/Close"}}) {
    SCOPED_TRACE(c.panel->name);
    Tap(*c.button);
    RunTo(Now() + 0.75 - 2 * kFrame);
    EXPECT_NE(c.panel->localPosition(), Menu::kPanelShown) << "a 0.75 s slide";
    RunTo(Now() + 2 * kFrame);
    EXPECT_EQ(c.panel->localPosition(), Menu::kPanelShown);
    Tap(Object(c.close));
    RunTo(Now() + 0.75);
    EXPECT_EQ(c.panel->localPosition(), Menu::kPanelHidden);
  }
}

// The back key closes a side panel that is out, the exit question included, and opens the
// exit question only when none is: it must not slide in over another panel.
TEST_F(MenuTopics, BackKeyClosesAnOpenSidePanelBeforeAskingToLeave) {
  Menu& m = menu();
  for (const Ref<GameObject>& button : {m.SettingBtns, m.MoreBtns, m.ExitBtn}) {
    SCOPED_TRACE(button->name);
    Tap(*button);
    RunTo(Now() + 0.4);  // half way in
    PressBack();
    RunTo(Now() + 0.75);
    for (const Ref<GameObject>& panel : {m.SettingsScreen, m.MoreGamesScreen, m.ExitScreen})
      EXPECT_EQ(panel->localPosition(), Menu::kPanelHidden) << panel->name;
  }
  PressBack();
  RunTo(Now() + 0.75);
  EXPECT_EQ(m.ExitScreen->localPosition(), Menu::kPanelShown);
  EXPECT_FALSE(engine->quitRequested());
}

// The Numbers balloon opens the number level screen; its close button slides it out, hides it
// and floats the balloons back in.
TEST_F(MenuTopics, NumberLevelScreenOpensAndGoesBackToTheBalloons) {
  GameObject& screen = *menu().NumberSelectionScreen;
  ASSERT_FALSE(screen.activeSelf());
  Tap(*Balloon(0));
  EXPECT_TRUE(screen.activeSelf());
  RunTo(Now() + 0.75);
  EXPECT_EQ(screen.localPosition(), Menu::kPanelShown);

  Tap(Object("/Canvas/NumberSelectionScreen/Card/Close"));
  const double closed = Now();
  RunTo(closed + 0.1 + 0.75 - kFrame);
  EXPECT_TRUE(screen.activeSelf());
  RunTo(closed + 0.1 + 0.75);
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_EQ(screen.localPosition(), Menu::kPanelHidden);
  RunTo(closed + 0.1 + 0.75 + 1.5 + 0.6 + kFrame);
  for (int topic = 0; topic < 5; ++topic) EXPECT_TRUE(Balloon(topic)->GetComponent<Animator>()->enabled()) << topic;
  EXPECT_FALSE(menu().LockScreen->activeSelf());
}

// The letter chooser leads to the three letter panels, whose back buttons lead back to it.
TEST_F(MenuTopics, LetterChooserLeadsToEachLetterPanelAndBack) {
  GameObject& chooser = Object("/Canvas/LetterChooser");
  const std::pair<const char*, const char*> routes[] = {
      {"Capitals", "/Canvas/UpperLetter"}, {"Small", "/Canvas/LowerCase"}, {"Words", "/Canvas/WordCase"}};
  for (auto [button, panelPath] : routes) {
    SCOPED_TRACE(button);
    Tap(*Balloon(2));
    RunTo(Now() + 0.75);
    ASSERT_TRUE(chooser.activeSelf());
    Tap(Object(std::string("/Canvas/LetterChooser/Card/") + button));
    RunTo(Now() + 0.75);
    GameObject& panel = Object(panelPath);
    EXPECT_FALSE(chooser.activeSelf());
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.localPosition(), Menu::kPanelShown);
    Tap(Object(std::string(panelPath) + "/Card/Close"));
    RunTo(Now() + 0.75);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(chooser.activeSelf());
    Tap(Object("/Canvas/LetterChooser/Card/Close"));
    RunTo(Now() + 0.75);
    EXPECT_FALSE(chooser.activeSelf());
  }
}

TEST_F(MenuTopics, BlankTextAsksForAWord) {
  Text* text = Object("/Canvas/WordCase/Card/Heading").GetComponent<Text>();
  menu().Call("BlankText", Ref<Component>(text));
  EXPECT_EQ(text->text, "Please select a word");
}

}  // namespace
}  // namespace pw::test
