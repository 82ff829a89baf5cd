#include "platform/ui/internal/pointer_router.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/camera.h"
#include "platform/physics/collider2d.h"
#include "platform/core/log.h"
#include "platform/ui/pointer_event.h"
#include "platform/scene/scene_file.h"
#include "platform/ui/ui.h"
#include "support/fixture_files.h"
#include "support/test_engine.h"

namespace pw {
namespace {

using Events = std::vector<std::string>;

// Records the pointer events its object receives.
class PointerLog : public Component {
 public:
  bool receives = true;
  Events events;
  bool ReceivesPointer() const override { return receives; }
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
  void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
  void OnBeginDrag(const PointerEvent&) override { events.push_back("begin drag"); }
  void OnDrag(const PointerEvent&) override { events.push_back("drag"); }
  void OnEndDrag(const PointerEvent&) override { events.push_back("end drag"); }
  void OnMouseDown() override { events.push_back("mouse down"); }
  void OnMouseDrag() override { events.push_back("mouse drag"); }
  void OnMouseUp() override { events.push_back("mouse up"); }
  void OnMouseOver() override { events.push_back("mouse over"); }
};

// Records gestures with the element under the pointer into a shared list; it has no
// OnMouseOver, so that a scene without hover listeners can be tried.
class GestureLog : public Component {
 public:
  Events* events = nullptr;
  bool ReceivesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
  void OnBeginDrag(const PointerEvent& e) override { Add("begin drag", e); }
  void OnDrag(const PointerEvent& e) override { Add("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Add("end drag", e); }
  void OnMouseDown() override { events->push_back(gameObject().name + " mouse down"); }
  void OnMouseDrag() override { events->push_back(gameObject().name + " mouse drag"); }
  void OnMouseUp() override { events->push_back(gameObject().name + " mouse up"); }

 private:
  void Add(const char* what, const PointerEvent& e) {
    events->push_back(gameObject().name + " " + what + " over " + (e.hovered ? e.hovered->name : "nothing"));
  }
};

class Thrower : public Component {
 public:
  void OnPointerDown(const PointerEvent&) override { throw std::runtime_error("thrown on press"); }
};

// The menu fixture at 1920 x 1080 (screen = canvas coordinates + (960, 540)):
//   Popup canvas (sorting 5, first in the file): Card, a button at (1360, 540), 300 x 300.
//   Canvas (sorting 0): Banner (an image without receiver) at (960, 980), 600 x 120;
//     Back, a button at (100, 980), 120 x 120, whose Label text spans (50..150, 910..950);
//     Album, a 1000 x 600 scroll view at the centre, content Pages (x 1000, scrolls to -1000)
//     holding three 1000 x 600 page buttons, Page1 in view.
//   A camera at the origin: 100 pixels per unit.
// Colliders added here: Hidden under the Banner (world (0, 4.4)), Ball in the clear at world
// (-6, -4), screen (360, 140).
class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }
  void Start(HeadlessOptions screen) {
    engine.reset();
    engine = test::MakeEngine(test::FixtureContent(), screen);
    scene = engine->CreateObject("Scene");
    for (auto& root : test::ReadFixtureScene("ui_menu.json"))
      scene->AddChild(std::move(root));
    hidden = Collider("Hidden", {0, 4.4f, 0});
    ball = Collider("Ball", {-6, -4, 0});
    engine->Tick();
  }
  PointerLog* Collider(const char* name, Vec3 position) {
    GameObject* o = engine->CreateObject(name);
    o->SetLocalPosition(position);
    o->AddComponent<BoxCollider2D>();
    return o->AddComponent<PointerLog>();
  }
  GameObject* Find(const char* path) { return scene->Find(path); }
  int* CountClicks(const char* path) {
    auto count = std::make_shared<int>(0);
    clickCounts.push_back(count);
    Find(path)->GetComponent<Button>()->onClick.AddListener([count] { ++*count; });
    return count.get();
  }
  void Pointer(Vec2 position, bool pressed) {
    engine->input().SetPointer(position, pressed);
    engine->Tick();
  }
  void Click(Vec2 at) {
    Pointer(at, true);
    Pointer(at, false);
  }
  // Presses at `from`, then moves by `step` each frame for `frames` frames and releases there.
  Vec2 Drag(Vec2 from, Vec2 step, int frames) {
    Pointer(from, true);
    for (int i = 1; i <= frames; ++i) Pointer(from + step * static_cast<float>(i), true);
    Vec2 end = from + step * static_cast<float>(frames);
    Pointer(end, false);
    return end;
  }

  std::unique_ptr<Engine> engine;
  GameObject* scene = nullptr;
  PointerLog* hidden = nullptr;
  PointerLog* ball = nullptr;
  std::vector<std::shared_ptr<int>> clickCounts;
};

TEST_F(PointerTest, PressGoesToTheTopmostElement) {
  // A higher sorting order wins over a later place in the hierarchy.
  auto* card = Find("Popup/Card")->AddComponent<PointerLog>();
  auto* page = Find("Canvas/Album/Pages/Page1")->AddComponent<PointerLog>();
  Click({1300, 540});
  EXPECT_EQ(card->events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(page->events.empty());
  Click({1100, 540});
  EXPECT_EQ(page->events, (Events{"down", "up", "click"}));

  // Of two overlapping siblings the later one lies on top.
  GameObject* canvas = Find("Canvas");
  std::vector<PointerLog*> logs;
  for (const char* name : {"A", "B"}) {
    GameObject* o = engine->CreateObject(name, canvas);
    o->SetLocalPosition({-600, -300, 0});
    o->AddComponent<RectTransform>();
    o->AddComponent<Image>();
    logs.push_back(o->AddComponent<PointerLog>());
  }
  Click({360, 240});
  EXPECT_TRUE(logs[0]->events.empty());
  EXPECT_EQ(logs[1]->events, (Events{"down", "up", "click"}));
  logs[1]->gameObject().SetAsFirstSibling();
  Click({360, 240});
  EXPECT_EQ(logs[0]->events, (Events{"down", "up", "click"}));
}

TEST_F(PointerTest, PressTravelsUpToTheNearestReceiver) {
  PointerRouter& router = engine->pointer();
  GameObject* back = Find("Canvas/Back");
  EXPECT_EQ(router.TopmostGraphicAt({100, 915}), Find("Canvas/Back/Label")->GetComponent<Text>());
  EXPECT_EQ(router.ReceiverAt({100, 915}), back);
  // A child that receives the pointer itself keeps the press.
  auto* label = Find("Canvas/Back/Label")->AddComponent<PointerLog>();
  EXPECT_EQ(router.ReceiverAt({100, 915}), &label->gameObject());
  label->receives = false;
  int* clicks = CountClicks("Canvas/Back");
  Click({100, 915});
  EXPECT_EQ(*clicks, 1);
  EXPECT_TRUE(label->events.empty());
  // Graphics that take no hits are passed through.
  Find("Canvas/Back/Label")->GetComponent<Text>()->raycastTarget = false;
  EXPECT_EQ(router.TopmostGraphicAt({100, 915}), nullptr);
}

TEST_F(PointerTest, ClickNeedsTheReleaseOverThePressedButton) {
  struct Case {
    const char* name;
    Vec2 press, release;
    bool interactable;
    int clicks;
  };
  const Case cases[] = {
      {"on the button", {100, 980}, {100, 980}, true, 1},
      {"released over its label", {100, 980}, {100, 915}, true, 1},
      {"moved within the button", {100, 980}, {140, 1020}, true, 1},
      {"released over the banner", {100, 980}, {960, 980}, true, 0},
      {"released over nothing", {100, 980}, {400, 700}, true, 0},
      {"pressed elsewhere", {960, 980}, {100, 980}, true, 0},
      {"not interactable", {100, 980}, {100, 980}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start({});
    int* clicks = CountClicks("Canvas/Back");
    Find("Canvas/Back")->GetComponent<Button>()->interactable = c.interactable;
    Pointer(c.press, true);
    Pointer(c.release, true);
    Pointer(c.release, false);
    EXPECT_EQ(*clicks, c.clicks);
  }
}

TEST_F(PointerTest, UiTakesThePressBeforeColliders) {
  PointerRouter& router = engine->pointer();
  // The banner has no receiver, yet it covers the collider below it.
  EXPECT_EQ(router.TopmostGraphicAt({960, 980}), Find("Canvas/Banner")->GetComponent<Image>());
  EXPECT_EQ(router.ReceiverAt({960, 980}), nullptr);
  Click({960, 980});
  EXPECT_TRUE(hidden->events.empty());

  EXPECT_EQ(router.ReceiverAt({360, 140}), &ball->gameObject());
  Pointer({360, 140}, true);
  Pointer({360, 140}, true);
  Pointer({800, 140}, true);
  Pointer({800, 140}, false);
  Pointer({800, 140}, false);
  EXPECT_EQ(ball->events, (Events{"mouse down", "mouse over", "mouse drag", "mouse over", "mouse drag", "mouse up"}));
}

// Hovering needs no press. A listener switched off hears nothing; switched on again, or on an
// object switched on again, it hears the hover in the next frame.
TEST_F(PointerTest, HoverReachesAListenerSwitchedOnAgain) {
  hidden->SetEnabled(false);
  ball->SetEnabled(false);
  Pointer({360, 140}, false);
  ball->SetEnabled(true);
  Pointer({360, 140}, false);
  ball->gameObject().SetActive(false);
  Pointer({360, 140}, false);
  ball->gameObject().SetActive(true);
  Pointer({360, 140}, false);
  EXPECT_EQ(ball->events, (Events{"mouse over", "mouse over"}));
}

// A drag hears which element the pointer is over and a held collider hears its drags whether
// or not anything listens for hovering.
TEST_F(PointerTest, GesturesAreTheSameWithAndWithoutAHoverListener) {
  for (bool hoverListener : {true, false}) {
    SCOPED_TRACE(hoverListener ? "with a hover listener" : "without one");
    Start({});
    hidden->SetEnabled(false);
    ball->SetEnabled(hoverListener);
    Events events;
    // Strip: a drag target at screen (1660, 290), 300 x 100, holding Knob at (1760, 290), 60 x 60.
    GameObject* strip = engine->CreateObject("Strip", Find("Canvas"));
    strip->SetLocalPosition({700, -250, 0});
    strip->AddComponent<RectTransform>()->sizeDelta = {300, 100};
    strip->AddComponent<Image>();
    strip->AddComponent<GestureLog>()->events = &events;
    GameObject* knob = engine->CreateObject("Knob", strip);
    knob->SetLocalPosition({100, 0, 0});
    knob->AddComponent<RectTransform>()->sizeDelta = {60, 60};
    knob->AddComponent<Image>();
    // Pad: a collider in the clear at world (6, -4), screen (1560, 140).
    GameObject* pad = engine->CreateObject("Pad");
    pad->SetLocalPosition({6, -4, 0});
    pad->AddComponent<BoxCollider2D>();
    pad->AddComponent<GestureLog>()->events = &events;

    Drag({1560, 290}, {50, 0}, 4);  // onto the knob in the last move
    Drag({1560, 140}, {5, 0}, 2);
    EXPECT_EQ(events, (Events{"Strip down over Strip", "Strip begin drag over Strip", "Strip drag over Strip",
                              "Strip drag over Strip", "Strip drag over Strip", "Strip drag over Knob",
                              "Strip up over Knob", "Strip end drag over Knob", "Pad mouse down", "Pad mouse drag",
                              "Pad mouse drag", "Pad mouse up"}));
  }
}

TEST_F(PointerTest, WorldSpaceCanvasesAreHitThroughTheCameraBelowOverlays) {
  GameObject* world = engine->CreateObject("World");
  world->AddComponent<RectTransform>();
  world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  world->SetLocalPosition({0, 0, 0});
  world->SetLocalScale({0.01f, 0.01f, 1});
  std::vector<PointerLog*> logs;
  for (Vec3 at : {Vec3{-600, -400, 0}, Vec3{400, 0, 0}}) {  // over the ball; under the card
    GameObject* o = engine->CreateObject("Sign", world);
    o->SetLocalPosition(at);
    o->AddComponent<RectTransform>();
    o->AddComponent<Image>();
    logs.push_back(o->AddComponent<PointerLog>());
  }
  Click({360, 140});
  EXPECT_EQ(logs[0]->events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(ball->events.empty());
  int* cardClicks = CountClicks("Popup/Card");
  Click({1360, 540});
  EXPECT_EQ(*cardClicks, 1);
  EXPECT_TRUE(logs[1]->events.empty());
}

TEST_F(PointerTest, DragScrollsTheAlbumInsteadOfClickingThePage) {
  auto* scroll = Find("Canvas/Album")->GetComponent<ScrollRect>();
  GameObject* pages = Find("Canvas/Album/Pages");
  int* pageClicks = CountClicks("Canvas/Album/Pages/Page1");
  int begins = 0;
  Vec2 endVelocity{}, endPosition{};
  scroll->onBeginDrag.AddListener([&] { ++begins; });
  scroll->onEndDrag.AddListener([&] {
    endVelocity = scroll->velocity;
    endPosition = pages->localPosition().xy();
  });

  // 20 pixels left (and 5 up) a frame; the first step crosses the drag threshold.
  Drag({700, 540}, {-20, 5}, 10);
  EXPECT_EQ(*pageClicks, 0);
  EXPECT_EQ(begins, 1);
  EXPECT_NEAR(endPosition.x, 1000 - 180, 0.01f);  // with the pointer from where the drag began
  EXPECT_EQ(endPosition.y, 0);                    // not a vertical scroll view
  // 1200 units per second for nine frames, followed with a lag.
  EXPECT_LT(endVelocity.x, -900);
  EXPECT_GT(endVelocity.x, -1200);
  EXPECT_EQ(endVelocity.y, 0);

  // It glides on, slowing down, and comes to rest.
  engine->RunFrames(10);
  float glided = pages->localPosition().x;
  EXPECT_LT(glided, endPosition.x - 100);
  // Eleven frames of decay since the release.
  EXPECT_NEAR(scroll->velocity.x, endVelocity.x * std::pow(0.135f, 11 / 60.f), 0.5f);
  engine->RunSeconds(5);
  EXPECT_EQ(scroll->velocity, (Vec2{}));
  EXPECT_LT(pages->localPosition().x, glided);
  EXPECT_GE(pages->localPosition().x, -1000);
}

TEST_F(PointerTest, AScrollViewSwitchedOffMidDragEndsItsDrag) {
  GameObject* album = Find("Canvas/Album");
  auto* scroll = album->GetComponent<ScrollRect>();
  int ends = 0;
  scroll->onEndDrag.AddListener([&] { ++ends; });
  Pointer({700, 540}, true);
  Pointer({650, 540}, true);
  Pointer({600, 540}, true);
  ASSERT_TRUE(scroll->dragging());
  album->SetActive(false);
  Pointer({600, 540}, false);
  album->SetActive(true);
  engine->RunFrames(3);
  EXPECT_FALSE(scroll->dragging());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(scroll->velocity, (Vec2{}));
}

TEST_F(PointerTest, ContentStopsAtTheEdgeOfTheView) {
  GameObject* pages = Find("Canvas/Album/Pages");
  Drag({700, 540}, {30, 0}, 8);  // the first page is in view already
  EXPECT_EQ(pages->localPosition().x, 1000);
  Drag({1400, 300}, {-200, 0}, 12);  // past the last page
  engine->RunSeconds(2);
  EXPECT_EQ(pages->localPosition().x, -1000);
}

TEST_F(PointerTest, DragThresholdGrowsWithScreenDensity) {
  struct Case {
    float dpi;
    float move;
    bool drags;
  };
  const Case cases[] = {{160, 8, false}, {160, 14, true}, {320, 14, false}, {320, 24, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.move) + " pixels");
    Start({1920, 1080, c.dpi});
    int* clicks = CountClicks("Canvas/Album/Pages/Page1");
    auto* album = Find("Canvas/Album")->AddComponent<PointerLog>();
    Drag({700, 540}, {-c.move, 0}, 1);
    EXPECT_EQ(*clicks, c.drags ? 0 : 1);
    EXPECT_EQ(album->events, c.drags ? (Events{"begin drag", "drag", "end drag"}) : Events{});
  }
}

TEST_F(PointerTest, ThrowingCallbackIsLoggedAndTheOthersGoOn) {
  GameObject* back = Find("Canvas/Back");
  back->AddComponent<Thrower>();
  auto* log = back->AddComponent<PointerLog>();
  int* clicks = CountClicks("Canvas/Back");
  Debug::Clear();
  Click({100, 980});
  EXPECT_EQ(log->events, (Events{"down", "up", "click"}));
  EXPECT_EQ(*clicks, 1);
  bool logged = false;
  for (const LogEntry& e : Debug::Entries())
    logged |= e.level == LogLevel::Error && e.text.find("thrown on press") != std::string::npos &&
              e.text.find("/Scene/Canvas/Back") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(PointerTest, ObjectsGoneMidGestureGetNothingMore) {
  // Destroyed between press and release.
  int* cardClicks = CountClicks("Popup/Card");
  Pointer({1360, 540}, true);
  engine->Destroy(Find("Popup/Card"));
  Pointer({1360, 540}, true);
  Pointer({1360, 540}, false);
  EXPECT_EQ(*cardClicks, 0);

  // Deactivated between press and release.
  auto* back = Find("Canvas/Back")->AddComponent<PointerLog>();
  Pointer({100, 980}, true);
  back->gameObject().SetActive(false);
  Pointer({100, 980}, false);
  back->gameObject().SetActive(true);
  EXPECT_EQ(back->events, (Events{"down"}));

  // The scroll view destroyed at once in the middle of a drag.
  auto* album = Find("Canvas/Album")->AddComponent<PointerLog>();
  Pointer({700, 540}, true);
  Pointer({650, 540}, true);
  EXPECT_EQ(album->events, (Events{"begin drag", "drag"}));
  engine->DestroyImmediate(Find("Canvas/Album"));
  Pointer({600, 540}, true);
  Pointer({600, 540}, false);
  Click({100, 980});  // the router goes on working
  EXPECT_EQ(back->events, (Events{"down", "down", "up", "click"}));
}

}  // namespace
}  // namespace pw
