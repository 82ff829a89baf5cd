// The menu's small scripts: the swipeable page strip, a topic's changing face and the one-shot
// image size.
#include "app/number_slide.h"
#include "app/set_height_weidth.h"
#include "app/topic_select.h"
#include "app_test.h"
#include "platform/graphics/sprite.h"

namespace pw::test {
namespace {

// The fixture's strip has three pages 19.2 units wide; its swipe area (tagged "Box") covers
// screen x 460 to 1460 and y 340 to 740 (the camera shows 100 pixels per unit).
class PageStrip : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    GameObject& root = LoadFixture("app_number_slide.json");
    slide = root.Find("Slider")->GetComponent<NumberSlide>();
    strip = root.Find("Strip");
    engine->Tick();
  }
  void Swipe(Vec2 from, Vec2 to) {
    Input& input = engine->input();
    input.SetPointer(from, true);
    engine->Tick();
    input.SetPointer(to, true);
    engine->Tick();
    input.SetPointer(to, false);
    engine->Tick();
  }
  void SwipeLeft() { Swipe({1200, 540}, {800, 540}); }
  void SwipeRight() { Swipe({800, 540}, {1200, 540}); }

  NumberSlide* slide = nullptr;
  GameObject* strip = nullptr;
};

TEST_F(PageStrip, SwipeLeftShowsTheNextPage) {
  SwipeLeft();
  EXPECT_EQ(slide->Value, 1);
  EXPECT_TRUE(slide->Swiped);
  EXPECT_TRUE(Logged("Box"));
  EXPECT_TRUE(Logged("Inside : Box"));
  RunTo(Now() + 0.5);
  EXPECT_FLOAT_EQ(strip->localPosition().x, -19.2f);
  SwipeRight();
  EXPECT_EQ(slide->Value, 1) << "within 0.55 s of the last move";
  RunTo(Now() + 0.55);
  EXPECT_FALSE(slide->Swiped);
  SwipeRight();
  EXPECT_EQ(slide->Value, 0);
  RunTo(Now() + 0.5);
  EXPECT_NEAR(strip->localPosition().x, 0, 1e-4);
}

TEST_F(PageStrip, ASecondSwipeWithinTheGuardIsIgnored) {
  SwipeLeft();
  const double moved = Now();  // the release frame
  SwipeLeft();
  EXPECT_EQ(slide->Value, 1);
  RunTo(moved + 0.55 - kFrame);
  EXPECT_TRUE(slide->Swiped);
  // Give or take a frame: the delay of a delayed call is a float, and 0.55f lies just above 0.55.
  RunTo(moved + 0.55 + kFrame);
  EXPECT_FALSE(slide->Swiped);
  SwipeLeft();
  EXPECT_EQ(slide->Value, 2);
}

TEST_F(PageStrip, SwipingPastEitherEndMovesNothing) {
  slide->Value = slide->MaxValue;
  SwipeLeft();
  EXPECT_EQ(slide->Value, 2);
  EXPECT_FALSE(slide->Swiped);
  RunTo(Now() + 0.6);
  EXPECT_EQ(strip->localPosition().x, 0);

  slide->Value = 0;
  SwipeRight();
  EXPECT_EQ(slide->Value, 0);
  EXPECT_FALSE(slide->Swiped);
}

TEST_F(PageStrip, OnlySidewaysSwipesReleasedOverTheBoxCount) {
  Swipe({1200, 540}, {1700, 540});  // released outside the box
  EXPECT_EQ(slide->Value, 0);
  Swipe({900, 720}, {1000, 360});   // mostly down
  EXPECT_EQ(slide->Value, 0);
  Swipe({100, 540}, {800, 540});    // pressed outside, released inside: the last press inside counts
  EXPECT_EQ(slide->Value, 0) << "from (900, 720) to (800, 540) is mostly down";
  Swipe({1400, 500}, {600, 560});   // slightly rising, still sideways
  EXPECT_EQ(slide->Value, 1);
}

TEST_F(PageStrip, ArrowButtonsMoveOnePageAndStopAtTheEnds) {
  slide->NextPressed();
  RunTo(Now() + 0.55);
  slide->NextPressed();
  RunTo(Now() + 0.55);
  slide->NextPressed();
  EXPECT_EQ(slide->Value, 2);
  RunTo(Now() + 0.6);
  EXPECT_NEAR(strip->localPosition().x, -38.4f, 1e-3);
  slide->PreviousPressed();
  EXPECT_EQ(slide->Value, 1);
}

// A topic's face changes first after 3 s, then every second, round its pictures.
TEST_F(AppTest, TopicFaceCyclesThroughItsPictures) {
  StartEngine();
  GameObject* holder = engine->CreateObject("Topic");
  holder->SetActive(false);
  auto* face = holder->AddComponent<Image>();
  auto* topic = holder->AddComponent<TopicSelect>();
  topic->SourceEmoji = face;
  topic->Emoji = {Sprite::LoadAsset("emoji:1F34E"), Sprite::LoadAsset("emoji:1F34C"), Sprite::LoadAsset("emoji:1F353")};
  holder->SetActive(true);
  MarkStart();
  RunTo(3 - kFrame);
  EXPECT_EQ(face->sprite, nullptr);
  const int expected[] = {0, 1, 2, 0, 1};
  for (int k = 0; k < 5; ++k) {
    RunTo(3 + k);
    EXPECT_EQ(face->sprite, topic->Emoji[expected[k]]) << "at " << 3 + k << " s";
  }
  EXPECT_EQ(topic->i, 2);
}

TEST_F(AppTest, TopicFaceWithoutPicturesStaysAsItIs) {
  StartEngine();
  GameObject* holder = engine->CreateObject("Topic");
  auto* face = holder->AddComponent<Image>();
  face->sprite = Sprite::LoadAsset("emoji:1F9E9");
  auto* topic = holder->AddComponent<TopicSelect>();
  topic->SourceEmoji = face;
  topic->ChangeEmoji();
  EXPECT_EQ(face->sprite, Sprite::LoadAsset("emoji:1F9E9"));
  topic->Emoji = {Sprite::LoadAsset("emoji:1F34E")};
  topic->i = 4;  // out of range: starts over
  topic->ChangeEmoji();
  EXPECT_EQ(face->sprite, topic->Emoji[0]);
  EXPECT_EQ(topic->i, 0);
}

TEST_F(AppTest, ImageTakesItsSizeJustAfterStart) {
  StartEngine();
  GameObject* holder = engine->CreateObject("Picture");
  holder->SetActive(false);
  auto* rect = holder->AddComponent<RectTransform>();
  auto* image = holder->AddComponent<Image>();
  auto* sizer = holder->AddComponent<SetHeightWeidth>();
  sizer->W = 300;
  sizer->H = 200;
  sizer->Source = image;
  holder->SetActive(true);
  MarkStart();
  RunTo(0);
  EXPECT_EQ(rect->size(), (Vec2{100, 100}));
  RunTo(0.01 + kFrame);
  EXPECT_EQ(rect->size(), (Vec2{300, 200}));
}

}  // namespace
}  // namespace pw::test
