// The album: its pages, dots and thumbnails, turning pages, and what each thumbnail shows.
#include <cstdio>

#include "album/album_test.h"
#include "platform/animation/animator.h"
#include "tracing/group.h"
#include "tracing/pointer.h"

namespace pw::test {
namespace {

using Pages = AlbumTest;

// Opens an album of 26 shapes and checks the whole layout: the objects' names, their order, and
// the link from each dot to its page.
TEST_F(Pages, TwentySixShapesMakeThreePagesOfTwelveTwelveAndTwoWithADotEach) {
  OpenAlbum("capitals");
  GameObject& groups = Object("/Canvas/Slider/Groups");
  GameObject& dots = Object("/Canvas/Pointers");
  ASSERT_EQ(groups.childCount(), 3);
  ASSERT_EQ(dots.childCount(), 3);
  const int sizes[3] = {12, 12, 2};
  // Counts on across the pages, so the IDs have to be continuous: the second page starts at
  // Shape-12 and the third at Shape-24.
  int shape = 0;
  for (int g = 0; g < 3; ++g) {
    GameObject& page = *groups.GetChild(g);
    EXPECT_EQ(page.name, "Group-0" + std::to_string(g));
    EXPECT_EQ(page.GetComponent<Group>()->Index, g);
    EXPECT_EQ(dots.GetChild(g)->name, "Pointer-0" + std::to_string(g));
    EXPECT_EQ(dots.GetChild(g)->GetComponent<Pointer>()->group.get(), page.GetComponent<Group>());
    ASSERT_EQ(page.childCount(), sizes[g]) << page.name;
    for (int i = 0; i < page.childCount(); ++i, ++shape) {
      EXPECT_EQ(page.GetChild(i)->name, "Shape-" + std::to_string(shape));
      EXPECT_EQ(page.GetChild(i)->GetComponent<TableShape>()->ID, shape);
    }
  }
  EXPECT_TRUE(Logged("New shapes have been created"));
  EXPECT_FALSE(Object("/Canvas/Loading").activeSelf());
  // Three stars for each of 26 shapes make 78, and none is earned yet.
  EXPECT_EQ(Object("/Canvas/Stars/Count").GetComponent<Text>()->text, "0/78");
  EXPECT_EQ(Object("/Canvas/Page").GetComponent<Text>()->text, "1/3");
  EXPECT_EQ(Problems(), "");
}

// Each case puts the slider on a page, turns once and checks where it lands, with and without
// looping.
TEST_F(Pages, NextAndPreviousLoopRoundAndTheCurrentPageComesToTheMiddle) {
  struct Case {
    bool loop;
    int from;
    bool next;
    int to;
  };
  // With looping, next from page 2 gives 0 and previous from page 0 gives 2; without it, both stay
  // where they are.
  const Case cases[] = {{true, 2, true, 0}, {true, 0, false, 2}, {true, 0, true, 1},
                        {true, 1, false, 0}, {false, 2, true, 2}, {false, 0, false, 0}};
  OpenAlbum("capitals");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous") + (c.loop ? "" : " without looping"));
    slider().loop = c.loop;
    // The old dot is switched off before the index changes, the same order a press on a page dot
    // uses. It keeps an earlier case's dot from staying lit.
    slider().DisableCurrentPointer();
    slider().currentGroupIndex = c.from;
    slider().GoToCurrentGroup();
    if (c.next)
      slider().NextGroup();
    else
      slider().PreviousGroup();
    // Gives the page time to finish sliding before its position on the screen is measured.
    RunTo(Now() + 1.5);
    EXPECT_EQ(slider().currentGroupIndex, c.to);
    EXPECT_EQ(Object("/Canvas/Page").GetComponent<Text>()->text, std::to_string(c.to + 1) + "/3");
    EXPECT_NEAR(ScreenCentre(Page(c.to)).x, ScreenCentre(Object("/Canvas/Slider")).x, 6);
    for (int d = 0; d < 3; ++d) {
      Image& dot = *Object("/Canvas/Pointers/Pointer-0" + std::to_string(d)).GetComponent<Image>();
      EXPECT_EQ(dot.color.a, d == c.to ? 1.f : 0.3f) << d;
      EXPECT_EQ(dot.sprite, d == c.to ? slider().pointerEnabled : slider().pointerDisabled) << d;
    }
    // Only the pages beside the current one keep their thumbnails switched on.
    for (int g = 0; g < 3; ++g)
      EXPECT_EQ(Page(g).GetChild(0)->activeSelf(), std::abs(g - c.to) <= 1) << g;
    // The buttons are off at the first and last page even in the looping cases, which is why the
    // test calls the page turns directly and does not tap.
    EXPECT_EQ(Interactable(Object("/Canvas/Previous")), c.to != 0);
    EXPECT_EQ(Interactable(Object("/Canvas/Next")), c.to != 2);
    EXPECT_EQ(Object("/Canvas/Previous").GetComponent<Image>()->color.a, c.to != 0 ? 1.f : 0.35f);
  }
}

// The finger is replaced by a set offset and speed between the two drag calls, so each case
// controls exactly what the slider sees when the drag ends.
TEST_F(Pages, AFastSwipeTurnsThePageAndASlowOneSettlesOnTheNearest) {
  struct Case {
    float velocity;
    float draggedBy;  // how far the finger moved the pages before letting go
    int to;
  };
  // A speed of 400 turns the page and 300 does not. A rightward swipe from page 0 loops round to
  // 2. The last case is slow but dragged 1800, far enough for page 1 to be the nearest.
  const Case cases[] = {{-400, -100, 1}, {-300, -100, 0}, {400, 100, 2}, {300, 100, 0}, {-300, -1800, 1}};
  OpenAlbum("capitals");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.velocity) + " after " + std::to_string(c.draggedBy));
    // Every case starts again from page 0, at rest, so the drag offset counts from the same place.
    slider().DisableCurrentPointer();
    slider().currentGroupIndex = 0;
    slider().GoToCurrentGroup();
    RunTo(Now() + 1.5);
    slider().OnDragBegin();
    RectTransform& content = *slider().scrollContent;
    content.SetAnchoredPosition(content.anchoredPosition() + Vec2{c.draggedBy, 0});
    slider().scrollRect->velocity = {c.velocity, 0};
    slider().OnDragEnd();
    // The page is chosen as soon as the drag ends; the sliding that follows only brings it to the
    // middle.
    EXPECT_EQ(slider().currentGroupIndex, c.to);
    RunTo(Now() + 1.5);
    EXPECT_NEAR(ScreenCentre(Page(c.to)).x, ScreenCentre(Object("/Canvas/Slider")).x, 6);
  }
}

// Goes to the last page and back to the second, so the dot that was left can be checked to have
// dimmed again.
TEST_F(Pages, APageDotTurnsToItsPage) {
  OpenAlbum("capitals");
  Tap(Object("/Canvas/Pointers/Pointer-02"));
  EXPECT_EQ(slider().currentGroupIndex, 2);
  Tap(Object("/Canvas/Pointers/Pointer-01"));
  EXPECT_EQ(slider().currentGroupIndex, 1);
  EXPECT_EQ(Object("/Canvas/Pointers/Pointer-02").GetComponent<Image>()->color.a, 0.3f);
}

TEST_F(Pages, TheAlbumOpensOnThePageOfTheLatestUnlockedShape) {
  // Shapes count from 0, so the latest open one is 13. Twelve to a page puts 13 / 12 = 1, the
  // second page, which the label shows as 2/3.
  for (int i = 1; i <= 13; ++i) prefs().SetInt("Capitals-Shape-" + std::to_string(i) + "-isLocked", 0);
  OpenAlbum("capitals");
  EXPECT_EQ(slider().currentGroupIndex, 1);
  EXPECT_EQ(Object("/Canvas/Page").GetComponent<Text>()->text, "2/3");
}

// Loading the album directly leaves out the step that chooses a catalogue, so an error is logged
// and no pages are made.
TEST_F(Pages, WithoutAChosenCatalogueTheAlbumSaysWhyAndStaysEmpty) {
  Load("Album");
  RunTo(0.5);
  EXPECT_TRUE(Logged("You have to start the game from the Main scene", LogLevel::Error));
  EXPECT_EQ(Object("/Canvas/Slider/Groups").childCount(), 0);
}

using Thumbnails = AlbumTest;

// B is open with two stars and its first stroke traced in a colour; C is open; D and after
// are locked.
TEST_F(Thumbnails, ShowLocksStarsAndTheColoursTheStrokesWereTracedIn) {
  // The two kinds of key count differently: B is 1 in the lock key, from 0, and 2 in the star key,
  // from 1.
  prefs().SetInt("Capitals-Shape-1-isLocked", 0);
  prefs().SetInt("Capitals-Shape-2-isLocked", 0);
  prefs().SetInt("LetterCap_2", 2);
  // The catalogues must exist before one can be looked up by name, so the menu scene is loaded
  // first, after the preferences are in place.
  Load("Main");
  RunTo(0.1);
  ShapesManager& capitals = *ShapesManager::shapesManagers.at("capitals");
  GameObject& bPaths = *capitals.shapes[1].gamePrefab->Find("Paths");
  // Needs a second stroke, left untraced, to show that just the traced one is filled.
  ASSERT_GE(bPaths.childCount(), 2);
  int from = 0, to = 0;
  ASSERT_EQ(std::sscanf(bPaths.GetChild(0)->name.c_str(), "Path-%d-%d", &from, &to), 2);
  const Color traced{0.5f, 0.25f, 1, 1};
  // Saved before the album loads, since the thumbnails take their colours as they are made. The 0
  // is the index used for a shape that is not a word.
  DataManager::SaveShapePathColor(1, 0, from, to, traced, capitals);
  ShapesManager::shapesManagerReference = "capitals";
  Load("Album");
  RunTo(0.5);

  struct Case {
    int shape;
    bool locked;
    int stars;
  };
  // A is open without any key being set. D is the first locked shape and 25 the last, so both ends
  // of the locked range are covered.
  for (const Case& c : {Case{0, false, 0}, Case{1, false, 2}, Case{2, false, 0}, Case{3, true, 0}, Case{25, true, 0}}) {
    SCOPED_TRACE(c.shape);
    GameObject& t = Thumbnail(c.shape);
    EXPECT_EQ(Interactable(t), !c.locked);
    EXPECT_EQ(t.Find("Cover")->activeSelf(), c.locked);
    EXPECT_EQ(t.Find("Lock")->activeSelf(), c.locked);
    EXPECT_EQ(t.Find("Stars")->activeSelf(), !c.locked);
    const char* stars[3] = {"Stars/FirstStar", "Stars/SecondStar", "Stars/ThirdStar"};
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(SpriteOf(t, stars[k]), k < c.stars ? Object("/ShapesTable").GetComponent<ShapesTable>()->starOn
                                                   : Object("/ShapesTable").GetComponent<ShapesTable>()->starOff)
          << k;
  }
  // The picture is a live copy of the tracing shape, so everything that moves or reacts to touch
  // has to be off in it.
  GameObject& b = *Thumbnail(1).Find("Content")->GetChild(0);
  EXPECT_FALSE(b.Find("TracingHand")->activeSelf());
  EXPECT_FALSE(b.Find("Collider")->activeSelf());
  EXPECT_FALSE(b.GetComponent<Shape>()->enabled());
  for (Animator* a : b.GetComponentsInChildren<Animator>(true)) EXPECT_FALSE(a->enabled());
  GameObject& paths = *b.Find("Paths");
  for (int p = 0; p < paths.childCount(); ++p) {
    SCOPED_TRACE(paths.GetChild(p)->name);
    Image& ink = *paths.GetChild(p)->GetComponent<Quillory::Path>()->FillImage();
    EXPECT_FALSE(paths.GetChild(p)->Find("Start")->activeSelf());
    // Only the first stroke was saved as traced; the rest must stay empty.
    EXPECT_EQ(ink.fillAmount, p == 0 ? 1.f : 0.f);
    if (p == 0) {
      EXPECT_EQ(ink.color, traced);
    }
  }
}

TEST_F(Thumbnails, AnOpenThumbnailStartsTracingItsShapeAndALockedOneDoesNothing) {
  prefs().SetInt("Capitals-Shape-1-isLocked", 0);
  OpenAlbum("capitals");
  // The locked thumbnail is tapped first, while the album is still open; the half second would be
  // enough for a scene change to show, as the second tap proves.
  Tap(Thumbnail(3));
  RunTo(Now() + 0.5);
  EXPECT_EQ(SceneName(), "Album");
  Tap(Thumbnail(1));
  RunTo(Now() + 0.5);
  EXPECT_EQ(SceneName(), "Game");
  // The choice has to reach the tracing scene: index 1 is selected and the controller has built
  // the letter B.
  EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 1);
  EXPECT_EQ(controller().shape->GetTitle(), "B");
}

}  // namespace
}  // namespace pw::test
