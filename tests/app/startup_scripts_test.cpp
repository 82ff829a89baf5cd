// The small start-up scripts: advert hook, logo timer, scene loader routine, back-key event,
// dialog and the app-services start.
#include <optional>

#include "app/dialog.h"
#include "app/escape_event.h"
#include "app/logo.h"
#include "app/scene_loader.h"
#include "app/scene_startup.h"
#include "app/services_init.h"
#include "app_test.h"
#include "platform/animation/animator.h"

namespace pw::test {
namespace {

using Requests = std::vector<std::optional<AdEvent>>;

class StartupScripts : public AppTest {};

// The lookup matches the whole name with its case: "Main" has an advert, "main" and the empty name
// have none. A failing case prints its scene name.
TEST_F(StartupScripts, EachNamedSceneHasItsAdvertAndTheQuizScenesNone) {
  const std::pair<const char*, std::optional<AdEvent>> cases[] = {
      {"Logo", AdEvent::ON_LOAD_LOGO_SCENE}, {"Main", AdEvent::ON_LOAD_MAIN_SCENE},
      {"Album", AdEvent::ON_LOAD_ALBUM_SCENE}, {"Game", AdEvent::ON_LOAD_GAME_SCENE},
      {"Counting1", std::nullopt}, {"", std::nullopt}, {"main", std::nullopt}};
  for (auto& [scene, event] : cases) EXPECT_EQ(SceneStartup::AdvertFor(scene), event) << scene;
  // Pins the number behind the win dialog's advert, so inserting or reordering an event before it
  // fails here.
  EXPECT_EQ(static_cast<int>(AdEvent::ON_SHOW_WIN_DIALOG), 4);
}

// The logo scene asks for its advert, moves on to the menu after 1 s, hiding its advert as it
// goes, and the menu asks for its own.
TEST_F(StartupScripts, LogoSceneMovesOnToTheMenuAfterASecond) {
  Load("Logo");
  RunTo(0);
  EXPECT_EQ(Ads::Instance().requests(), (Requests{AdEvent::ON_LOAD_LOGO_SCENE}));
  // One frame short of the second the logo must still be there, which pins the delay from below;
  // the next RunTo pins it from above.
  RunTo(1 - kFrame);
  EXPECT_EQ(SceneName(), "Logo");
  RunTo(1);
  EXPECT_EQ(SceneName(), "Main");
  // The scene has already changed, but the menu's own request is only looked for after one more
  // frame.
  engine->Tick();
  // An empty entry in the list stands for hiding the advert, so the order is logo advert, hide,
  // menu advert.
  EXPECT_EQ(Ads::Instance().requests(), (Requests{AdEvent::ON_LOAD_LOGO_SCENE, std::nullopt, AdEvent::ON_LOAD_MAIN_SCENE}));
}

TEST_F(StartupScripts, LogoWithoutANextSceneStays) {
  Load("Logo");
  // Emptied before the first frame runs. Seven seconds is then far beyond the one second after
  // which the logo would move on.
  engine->FindObjectOfType<Logo>()->nextSceneName = "";
  RunTo(7);
  EXPECT_EQ(SceneName(), "Logo");
}

// A quiz scene asks for no advert but still hides the advert when it is left.
TEST_F(StartupScripts, QuizSceneAsksForNoAdvertButHidesOnLeaving) {
  Load("Counting1");
  RunTo(0.5);
  EXPECT_TRUE(Ads::Instance().requests().empty());
  PressBack();
  EXPECT_EQ(SceneName(), "Main");
  ASSERT_FALSE(Ads::Instance().requests().empty());
  // Only the first entry is checked, because the menu may have added its own request after the
  // hide. The assertion before it keeps front() off an empty list.
  EXPECT_EQ(Ads::Instance().requests().front(), std::nullopt);
}

TEST_F(StartupScripts, ServicesStartCompletesInALaterFrame) {
  Load("Logo");
  auto* services = engine->FindObjectOfType<ServicesInit>();
  engine->Tick();  // Start asks
  EXPECT_EQ(services->app, nullptr);
  engine->Tick();
  ASSERT_NE(services->app, nullptr);
  EXPECT_EQ(services->app, AppServices::DefaultInstance());
  EXPECT_EQ(Problems(), "");
}

TEST_F(StartupScripts, FailedServicesStartIsLoggedAndTheGameGoesOn) {
  // Has to be set before the scene loads, because ServicesInit asks for the status in its first
  // frame.
  AppServices::simulatedStatus = DependencyStatus::UnavailableMissing;
  Load("Logo");
  RunTo(0.5);
  EXPECT_EQ(engine->FindObjectOfType<ServicesInit>()->app, nullptr);
  EXPECT_TRUE(Logged("Could not resolve all app-services dependencies: UnavailableMissing", LogLevel::Error));
  // The logo timer does not wait for the services, so the menu still comes although app stays
  // null.
  RunTo(5);
  EXPECT_EQ(SceneName(), "Main");
}

// The loader routine loads at once, yields one frame and ends; an empty name loads nothing.
TEST_F(StartupScripts, SceneLoaderRoutineLoadsThenYieldsOnce) {
  StartEngine();
  auto* owner = engine->CreateObject("Runner")->AddComponent<game::SceneLoader>();
  // StartRoutine gives 0 for a routine that finishes without yielding, so there is nothing left to
  // wait for or stop.
  EXPECT_EQ(owner->StartRoutine(game::SceneLoader::LoadSceneAsync("")), 0u) << "ended at once";
  engine->Tick();
  EXPECT_EQ(engine->activeScene(), nullptr);

  // This time the routine is suspended at its one yield, so it has a non-zero id and counts as
  // running until the next frame.
  EXPECT_NE(owner->StartRoutine(game::SceneLoader::LoadSceneAsync("Logo")), 0u);
  EXPECT_EQ(engine->routines().routineCount(), 1u);
  engine->Tick();
  EXPECT_EQ(SceneName(), "Logo");
  EXPECT_EQ(engine->routines().routineCount(), 0u);
}

TEST_F(StartupScripts, EscapeEventFiresOncePerPressOfTheBackKey) {
  StartEngine();
  auto* escape = engine->CreateObject("Escape")->AddComponent<EscapeEvent>();
  int fired = 0;
  escape->escapeEvent.AddListener([&] { ++fired; });
  engine->Tick();
  engine->input().SetKey(Key::Escape, true);
  // The key stays down for three frames, yet only the change from up to down counts.
  engine->RunFrames(3);
  EXPECT_EQ(fired, 1);
  engine->input().SetKey(Key::Escape, false);
  engine->RunFrames(2);
  EXPECT_EQ(fired, 1);
  PressBack();
  EXPECT_EQ(fired, 2);
  // The click handler raises the same event directly, with no key involved.
  escape->OnEscapeClick();
  EXPECT_EQ(fired, 3);
}

TEST_F(StartupScripts, DialogFindsItsAnimatorsAndPlaysInAndOut) {
  GameObject& scene = LoadFixture("app_dialog.json");
  GameObject& dialogObject = *scene.Find("Canvas/Dialog");
  auto* dialog = dialogObject.GetComponent<Dialog>();
  // The dialog looks up both animators when it starts, so they can be checked only after a frame.
  engine->Tick();
  ASSERT_TRUE(dialog->animator);
  ASSERT_TRUE(dialog->whiteAreaAnimator);
  EXPECT_EQ(dialog->animator.get(), dialogObject.GetComponent<Animator>());
  EXPECT_EQ(&dialog->whiteAreaAnimator->gameObject(), scene.Find("Canvas/WhiteArea"));

  dialog->Show();
  EXPECT_TRUE(dialog->visible);
  // visible changes within the call to Show or Hide, while the animators need frames to reach
  // their states. Thirty frames also let the scale settle at exactly one.
  engine->RunFrames(30);
  EXPECT_EQ(dialog->animator->currentState(), "On");
  EXPECT_EQ(dialogObject.localScale(), Vec3::One());
  EXPECT_EQ(dialog->whiteAreaAnimator->currentState(), "On");

  dialog->Hide();
  EXPECT_FALSE(dialog->visible);
  engine->RunFrames(5);
  EXPECT_EQ(dialog->animator->currentState(), "Off");
  EXPECT_EQ(dialog->whiteAreaAnimator->currentState(), "Off");
}

}  // namespace
}  // namespace pw::test
