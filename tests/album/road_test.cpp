// The whole road of one traced letter on a fresh data folder, through the menu as a child
// takes it, and its stars in a new process on the same data.
#include "album/album_test.h"

namespace pw::test {
namespace {

using Road = AlbumTest;

// Plays scripts of taps, waits and checks through the menu, the tracing scene and the album, and
// looks at the panel the child ends on. The first test earns stars for A and finds them again
// after a restart, so they must have come from the store. The second sets the menu's statics by
// hand and checks which panel the back key opens.
constexpr const char* kA = "/Canvas/UpperLetter/Card/Strip/Pages/Page0/0";
constexpr const char* kB = "/Canvas/UpperLetter/Card/Strip/Pages/Page0/1";

TEST_F(Road, FromTheMenuToATracedAAndBackToItsPanelWithItsStarsKept) {
  Load("Main");
  // Both stored keys contain a 1 but belong to different letters: `LetterCap_1` holds the stars of
  // A, counted from one, and `Capitals-Shape-1-isLocked` the lock of B, counted from zero.
  ASSERT_EQ(Play(std::string(R"(
wait 12
tap /Canvas/MainMenuScreen/AlphabetsScreen
wait 1
tap /Canvas/LetterChooser/Card/Capitals
wait 1
expect-inactive )") + kA + "/Lock" + R"(
expect-active )" + kB + "/Lock" + R"(
tap )" + kA + R"(
wait 2
expect-scene Game
wait 3
trace-shape
expect-log "OnShapeComplete"
wait 1
expect-active /Canvas/WinDialog
expect-pref LetterCap_1 3
expect-pref Capitals-Shape-1-isLocked 0
key back
wait 1
expect-scene Main
expect-active /Canvas/UpperLetter
expect-inactive )" + kB + "/Lock\n"),
            0)
      << playErrors;
  EXPECT_EQ(LitStars(Object(kA)), 3);
  EXPECT_EQ(UIEvents::GameID, 0);

  Restart();
  Load("Main");
  ASSERT_EQ(Play(R"(
wait 12
tap /Canvas/MainMenuScreen/AlphabetsScreen
wait 1
tap /Canvas/LetterChooser/Card/Capitals
wait 1
)"),
            0)
      << playErrors;
  EXPECT_EQ(LitStars(Object(kA)), 3);
  EXPECT_FALSE(Object(kB).Find("Lock")->activeSelf());
  EXPECT_TRUE(Object(kB).GetComponent<Button>()->interactable);
}

TEST_F(Road, TheBackKeyOfTracingAndOfTheAlbumLeadsToThePanelTheChildCameFrom) {
  struct Case {
    std::string scene;
    int currentGame, letterType;
    std::string catalogue, panel;
  };
  const Case cases[] = {
      {"Game", 2, 0, "capitals", "/Canvas/UpperLetter"}, {"Game", 0, 0, "numbers", "/Canvas/NumberSelectionScreen"},
      {"Album", 2, 1, "smalls", "/Canvas/LowerCase"},    {"Album", 3, 2, "words", "/Canvas/WordCase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + " " + c.panel);
    engine.reset();
    ResetProcessState();
    ResetTracingState();
    Load("Main");
    RunTo(0.1);
    // These are set after the reset, which would put them back to 0, and after the menu has made
    // the catalogues. `LetterType` is 0 for numbers and capitals alike, so `CurrentGame` has to
    // tell those two panels apart.
    Menu::CurrentGame = c.currentGame;
    Menu::LetterType = c.letterType;
    ShapesManager::shapesManagerReference = c.catalogue;
    Load(c.scene);
    RunTo(1);
    PressBack();
    RunTo(Now() + 0.5);
    ASSERT_EQ(SceneName(), "Main");
    EXPECT_TRUE(Object(c.panel).activeSelf());
    // Being active is not enough: the panel must also have arrived at its resting place within the
    // half second.
    EXPECT_EQ(Object(c.panel).localPosition().x, 0);
    EXPECT_FALSE(menu().LockScreen->activeSelf());
  }
}

}  // namespace
}  // namespace pw::test
