// The handlers of the tracing and album buttons: choosing a catalogue, opening a shape, the
// reset confirmation, the pencils.
#include "album/album_test.h"
#include "app/dialog.h"
#include "platform/animation/animator.h"
#include "tracing/scene_support.h"

namespace pw::test {
namespace {

using SceneEvents = AlbumTest;

// Calls the handlers of `UIEvents` directly, or taps a pencil, and checks the chosen catalogue,
// the scene or the strokes that result. A handler's component belongs to its scene, so it has to
// be fetched again after each scene change. Scene changes show only once frames have run, which is
// why a short `RunTo` comes before the scene's name is checked.
UIEvents& EventsIn(GameObject& o) { return *o.GetComponent<UIEvents>(); }

TEST_F(SceneEvents, AButtonChoosesOnlyALiveCatalogueByName) {
  Load("Main");
  RunTo(0.1);
  UIEvents& events = EventsIn(Object("/Menu"));
  struct Case {
    std::string name, after;
    bool error;
  };
  ShapesManager::shapesManagerReference = "capitals";
  // The cases share one reference and build on each other: the empty name logs an error and the
  // unknown one is passed over silently, both leaving capitals chosen, before smalls replaces it.
  for (const Case& c : {Case{"", "capitals", true}, Case{"nothing", "capitals", false}, Case{"smalls", "smalls", false}}) {
    SCOPED_TRACE(c.name);
    Debug::Clear();
    events.LoadAlbumScene(c.name);
    EXPECT_EQ(ShapesManager::shapesManagerReference, c.after);
    EXPECT_EQ(Logged("Empty Shapes Manager Reference in the Button Component", LogLevel::Error), c.error);
  }
}

TEST_F(SceneEvents, TheAlbumAndAShapeOpenOnlyWithACatalogueChosen) {
  Load("Main");
  RunTo(0.1);
  UIEvents& events = EventsIn(Object("/Menu"));
  // The menu's own `TableShape` stands in for a thumbnail, so that a valid shape is refused purely
  // for want of a catalogue.
  TableShape& table = *Object("/Menu").GetComponent<TableShape>();
  table.ID = 4;
  events.LoadAlbumScene();
  events.AlbumShapeEvent(&table);
  events.AlbumShapeEvent(nullptr);
  RunTo(Now() + 0.2);
  EXPECT_EQ(SceneName(), "Main");
  ShapesManager::shapesManagerReference = "numbers";
  events.LoadAlbumScene();
  RunTo(Now() + 0.2);
  EXPECT_EQ(SceneName(), "Album");
  // `events` went with the menu scene, so the album's own component handles this call.
  EventsIn(Object("/UIEvents")).AlbumShapeEvent(Object("/Canvas/Slider/Groups/Group-00/Shape-4").GetComponent<TableShape>());
  RunTo(Now() + 0.2);
  EXPECT_EQ(SceneName(), "Game");
  EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 4);
}

TEST_F(SceneEvents, NextOnTheLastShapeOpensTheAlbumOfItsCatalogue) {
  StartTracing("words", 24);
  EventsIn(Object("/UIEvents")).NextClickEvent();
  RunTo(Now() + 0.5);
  ASSERT_EQ(SceneName(), "Album");
  // An album page holds 12 thumbnails, so 25 words fill two pages and put one on a third.
  EXPECT_EQ(Object("/Canvas/Slider/Groups").childCount(), 3);  // 25 words
}

TEST_F(SceneEvents, TheResetQuestionClosesAndLetsTheChildTraceAgain) {
  struct Case {
    std::string button, logged;
    bool shapeRebuilt;
  };
  const Case cases[] = {{"YesButton", "Reset Confirm Dialog : Yes button clicked", true},
                        {"NoButton", "Reset Confirm Dialog : No button clicked", false},
                        {"Close", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    engine.reset();
    ResetProcessState();
    ResetTracingState();
    StartTracing("capitals", 0);
    ASSERT_EQ(Play("trace\n"), 0) << playErrors;
    ASSERT_TRUE(stroke(0).completed);
    GameObject& fixture = LoadFixture("app_dialog.json");
    RunTo(0.1);
    Dialog& dialog = *fixture.GetComponentInChildren<Dialog>();
    dialog.Show();
    // A bare object with the right name is enough, since the handler tells the answers apart by
    // the button's name.
    GameObject* button = engine->CreateObject(c.button, &dialog.gameObject());
    // Tracing is stopped here so that `isRunning` can be true afterwards only if the handler
    // started it again.
    controller().DisableGameManager();
    Debug::Clear();
    EventsIn(Object("/UIEvents")).ResetConfirmDialogEvent(button);
    EXPECT_FALSE(dialog.visible);
    EXPECT_TRUE(controller().isRunning);
    if (!c.logged.empty()) {
      EXPECT_TRUE(Logged(c.logged));
    }
    RunTo(Now() + 0.2);
    // Yes builds the shape anew, so its first stroke is untraced again; No and Close keep the
    // completed stroke.
    EXPECT_EQ(stroke(0).completed, !c.shapeRebuilt);
  }
}

// The pencil is tapped before any stroke is traced, so the fill colour of the first stroke shows
// that the choice reached the drawing and not just the pencil's animation.
TEST_F(SceneEvents, APencilPressedBecomesTheInkOfTheNextStroke) {
  StartTracing("capitals", 0);
  GameObject& red = Object("/Canvas/Pencils/Red");
  GameObject& blue = Object("/Canvas/Pencils/Blue");
  Tap(blue);
  EXPECT_EQ(controller().currentPencil.get(), blue.GetComponent<Pencil>());
  EXPECT_TRUE(blue.GetComponent<Animator>()->GetBool("RunScale"));
  EXPECT_FALSE(red.GetComponent<Animator>()->GetBool("RunScale"));
  ASSERT_EQ(Play("trace\n"), 0) << playErrors;
  EXPECT_EQ(stroke(0).FillImage()->color, blue.GetComponent<Pencil>()->value);
}

}  // namespace
}  // namespace pw::test
