// The menu's level buttons: the stars and locks they show, and the shape each one opens.
#include "album/album_test.h"

namespace pw::test {
namespace {

// Seeds the store, opens the menu and checks what the level panels' buttons show and do. The store
// has to be seeded before `OpenMenu` where locks matter, because the catalogues come into being
// with the menu scene, while stars are read again at each showing of a panel. `Button` finds a
// button by panel, page and index, and the tests then read its label, stars and lock or tap it and
// follow the change to the tracing scene.
class LevelButtons : public AlbumTest {
 protected:
  void OpenMenu() {
    Load("Main");
    RunTo(0.1);
  }
  // `index` counts through the whole catalogue and does not start again on each page: Z is
  // `Page1/25`, and the number 21 is `Page2/21`.
  GameObject& Button(const std::string& panel, int page, int index) {
    return Object("/Canvas/" + panel + "/Card/Strip/Pages/Page" + std::to_string(page) + "/" + std::to_string(index));
  }
  static Text& Label(GameObject& button) { return *button.GetChild(0)->GetComponent<Text>(); }
};

// Star keys count from one and lock keys from zero, so B, at index 1, has its stars in
// `LetterCap_2` and its lock in `Capitals-Shape-1-isLocked`, where 0 means open. Numbers begin at
// 0, which puts the label 21 at index 21 with its stars in `Number_22`. A is open with no lock key
// stored.
TEST_F(LevelButtons, ShowTheStoredStarsAndLocksOfTheirShapes) {
  prefs().SetInt("LetterCap_1", 3);
  prefs().SetInt("LetterCap_2", 1);
  prefs().SetInt("Capitals-Shape-1-isLocked", 0);
  prefs().SetInt("LetterSmall_26", 2);
  prefs().SetInt("Smalls-Shape-25-isLocked", 0);
  prefs().SetInt("Number_22", 2);
  prefs().SetInt("Numbers-Shape-21-isLocked", 0);
  prefs().SetInt("LetterWords_4", 2);
  prefs().SetInt("Words-Shape-3-isLocked", 0);
  prefs().SetInt("LetterCap_3", 7);  // out of range: no stars
  OpenMenu();
  struct Case {
    std::string panel;
    int page, index;
    std::string label;
    int stars;
    bool locked;
  };
  const Case cases[] = {
      {"UpperLetter", 0, 0, "A", 3, false}, {"UpperLetter", 0, 1, "B", 1, false},
      {"UpperLetter", 0, 2, "C", 0, true},  {"UpperLetter", 1, 25, "Z", 0, true},
      {"LowerCase", 1, 25, "z", 2, false},  {"NumberSelectionScreen", 2, 21, "21", 2, false},
      {"NumberSelectionScreen", 0, 5, "5", 0, true}, {"WordCase", 0, 3, "bus", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel + " " + c.label);
    // No frame runs between showing the panel and the checks, so the buttons must fill themselves
    // in during activation.
    Object("/Canvas/" + c.panel).SetActive(true);
    GameObject& b = Button(c.panel, c.page, c.index);
    EXPECT_EQ(Label(b).text, c.label);
    EXPECT_EQ(LitStars(b), c.stars);
    EXPECT_EQ(b.Find("Lock")->activeSelf(), c.locked);
    EXPECT_EQ(Interactable(b), !c.locked);
    Object("/Canvas/" + c.panel).SetActive(false);
  }
  SelectNumber& twentyOne = *Button("NumberSelectionScreen", 2, 21).GetComponent<SelectNumber>();
  // The colours are read after the panel was hidden again, so they must outlast that. An open
  // level has a brown label, a locked one a grey label.
  EXPECT_EQ(Label(Button("NumberSelectionScreen", 2, 21)).color, twentyOne.Brown);
  EXPECT_EQ(Label(Button("NumberSelectionScreen", 0, 5)).color, twentyOne.Grey);
  EXPECT_EQ(Problems(), "");
}

// The store changes while the panel is still showing, and the hide and show that follow have no
// frame between them. The two stars can therefore come only from a read made on activation.
TEST_F(LevelButtons, APanelShownAgainShowsWhatWasStoredMeanwhile) {
  OpenMenu();
  GameObject& panel = Object("/Canvas/UpperLetter");
  panel.SetActive(true);
  RunTo(Now() + 0.1);
  EXPECT_EQ(LitStars(Button("UpperLetter", 0, 0)), 0);
  prefs().SetInt("LetterCap_1", 2);
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(LitStars(Button("UpperLetter", 0, 0)), 2);
}

// Pages lie 2400 units apart. A drag to the left goes to -2400, the arrow on to -4800, and a drag
// to the right back to -2400, one page for each gesture.
TEST_F(LevelButtons, ASwipeOrAnArrowTurnsTheLevelPage) {
  OpenMenu();
  RunTo(10);
  Object("/Canvas/NumberSelectionScreen").SetActive(true);
  ASSERT_EQ(Play("drag 1300 540 500 540 0.3\nwait 1\n"
                 "expect-pos /Canvas/NumberSelectionScreen/Card/Strip/Pages -2400 0 1\n"
                 "tap /Canvas/NumberSelectionScreen/Card/Next\nwait 1\n"
                 "expect-pos /Canvas/NumberSelectionScreen/Card/Strip/Pages -4800 0 1\n"
                 "drag 500 540 1300 540 0.3\nwait 1\n"
                 "expect-pos /Canvas/NumberSelectionScreen/Card/Strip/Pages -2400 0 1\n"),
            0)
      << playErrors;
}

TEST_F(LevelButtons, EachOpensItsOwnShapeAfterTheBalloonsFlyAway) {
  struct Case {
    std::string panel;
    int page, index;
    std::string unlock;
    std::string catalogue;
    bool words;
    int currentGame, letterType;
    std::string title;
  };
  const Case cases[] = {
      {"NumberSelectionScreen", 0, 0, "", "numbers", false, 0, 0, "0"},
      {"UpperLetter", 0, 1, "Capitals-Shape-1-isLocked", "capitals", false, 2, 0, "B"},
      {"LowerCase", 0, 0, "", "smalls", false, 2, 1, "a"},
      {"WordCase", 0, 3, "Words-Shape-3-isLocked", "words", true, 3, 2, "bus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    ResetProcessState();
    ResetTracingState();
    // The first entry of a catalogue is open by itself, so only cases with a later index name a
    // key to unlock.
    if (!c.unlock.empty()) prefs().SetInt(c.unlock, 0);
    engine.reset();
    OpenMenu();
    // The tapped button has to replace this choice with its own catalogue; a button that left it
    // alone would fail in each case but the one for small letters.
    ShapesManager::shapesManagerReference = "smalls";  // another catalogue was chosen before
    RunTo(10);
    Object("/Canvas/" + c.panel).SetActive(true);
    Tap(Button(c.panel, c.page, c.index));
    EXPECT_TRUE(menu().LockScreen->activeSelf());
    EXPECT_EQ(Menu::words, c.words);
    EXPECT_EQ(Menu::CurrentGame, c.currentGame);
    EXPECT_EQ(Menu::LetterType, c.letterType);
    EXPECT_TRUE(Logged("Load : " + std::to_string(c.index)));
    // The lock screen is up from the tap on, yet the menu must still be there 1.4 s later and the
    // tracing scene must have replaced it by 1.7 s.
    RunTo(Now() + 1.4);
    EXPECT_EQ(SceneName(), "Main");
    RunTo(Now() + 0.3);
    ASSERT_EQ(SceneName(), "Game");
    EXPECT_EQ(ShapesManager::shapesManagerReference, c.catalogue);
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, c.index);
    RunTo(Now() + 0.5);
    EXPECT_EQ(controller().shape->GetTitle(), c.title);
  }
}

}  // namespace
}  // namespace pw::test
