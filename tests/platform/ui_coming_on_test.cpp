// Elements switched off are left out of each frame's layout; when they come on they must
// stand where a layout of every element would have put them, before anything reads or draws
// them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "support/fixture_files.h"

namespace pw {
namespace {

// The headless screen, resized at will.
class ResizableScreen : public HeadlessBackend {
 public:
  ResizableScreen(int w, int h) : width(w), height(h) {}
  int screenWidth() const override { return width; }
  int screenHeight() const override { return height; }
  int width, height;
};

// Switches the badge on when its button is clicked.
class BadgeSwitch : public Component {
 public:
  Ref<GameObject> badge;
  void Show() { badge->SetActive(true); }
};
PW_SCRIPT(BadgeSwitch, badge, Show)

// Notes where its object stands on the screen when it comes on.
class EnableProbe : public Component {
 public:
  void OnEnable() override { seen = gameObject().position().xy(); }
  Vec2 seen{-1, -1};
};
PW_SCRIPT(EnableProbe)

// tests/fixtures/scenes/ui_hidden_badge.json: an overlay canvas; Panel stretched over it less
// 100 on each side; Badge (switched off), 120 wide, 20 inside Panel's right edge and spanning
// its height less 20 at the top and the bottom; Dot, 15 right of and below Badge's top-left
// corner, noting where it stands when it comes on; ShowButton in the lower-left corner, whose
// click switches Badge on; Panel's animator switches Badge on at its trigger "Show".
struct BadgeScene {
  explicit BadgeScene(int width, int height) {
    auto backend = std::make_unique<ResizableScreen>(width, height);
    screen = backend.get();
    EngineOptions o;
    o.contentDir = PIPWICK_TEST_FIXTURES;
    o.assetDir = PIPWICK_ASSET_DIR;
    engine = std::make_unique<Engine>(o, std::move(backend));
    GameObject* holder = engine->CreateObject("Scene");
    for (auto& root : test::ReadFixtureScene("ui_hidden_badge.json")) holder->AddChild(std::move(root));
    panel = holder->Find("Canvas/Panel");
    badge = panel->Find("Badge");
    probe = badge->Find("Dot")->GetComponent<EnableProbe>();
    engine->Tick();
  }

  // Where a layout of every element puts the Dot on the screen, worked out from Panel's
  // rectangle and Badge's size (neither of which a layout moves).
  Vec2 ExpectedDot() const {
    Rect p = panel->GetComponent<RectTransform>()->rect();
    Rect b = badge->GetComponent<RectTransform>()->rect();
    Vec2 badgePivot{p.max().x - 20, p.center().y};  // pivot (1, 0.5)
    Vec2 dot{badgePivot.x + b.x + 15, badgePivot.y + b.max().y - 15};
    return panel->TransformPoint({dot.x, dot.y, 0}).xy();
  }
  Vec2 Dot() const { return probe->gameObject().position().xy(); }

  std::unique_ptr<Engine> engine;
  ResizableScreen* screen = nullptr;
  GameObject* panel = nullptr;
  GameObject* badge = nullptr;
  EnableProbe* probe = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

struct HiddenChange {
  const char* name;
  int width, height;  // the screen the scene loads on
  std::function<void(BadgeScene&)> change;
};

struct Showing {
  const char* name;
  std::function<void(BadgeScene&)> show;  // returns once the badge is on, within a frame
};

TEST(UiComingOn, ShownElementsStandWhereAFullLayoutPutsThem) {
  auto rect = [](GameObject* o) { return o->GetComponent<RectTransform>(); };
  const HiddenChange changes[] = {
      {"the panel grows", 1920, 1080, [&](BadgeScene& s) { rect(s.panel)->sizeDelta = {-100, 0}; }},
      {"the screen widens", 1920, 1080, [](BadgeScene& s) { s.screen->width = 2400; }},
      {"the screen grows taller and scales", 1920, 1080,
       [](BadgeScene& s) {
         s.screen->width = 2048;
         s.screen->height = 1536;
       }},
      {"the badge itself is resized", 1920, 1080, [&](BadgeScene& s) { rect(s.badge)->sizeDelta = {200, -300}; }},
      {"loaded hidden on a wide screen", 2400, 1080, [](BadgeScene&) {}},
  };
  const Showing showings[] = {
      {"switched on by a script", [](BadgeScene& s) { s.badge->SetActive(true); }},
      {"switched on by an animation after the canvas's layout",
       [](BadgeScene& s) {
         s.panel->GetComponent<Animator>()->SetTrigger("Show");
         s.engine->Tick();
       }},
      {"switched on by a button",
       [](BadgeScene& s) {
         Vec2 button = s.panel->parent()->Find("ShowButton")->position().xy();
         s.engine->input().SetPointer(button, true);
         s.engine->Tick();
         s.engine->input().SetPointer(button, false);
         s.engine->Tick();
       }},
      {"moved out of a switched-off holder",
       [&](BadgeScene& s) {
         GameObject* holder = s.badge->parent()->Find("Holder");
         s.badge->SetParent(s.panel);
         s.engine->DestroyImmediate(holder);
       }},
  };
  for (const HiddenChange& c : changes) {
    for (const Showing& how : showings) {
      SCOPED_TRACE(std::string(c.name) + ", then " + how.name);
      BadgeScene s(c.width, c.height);
      if (std::string(how.name).starts_with("moved")) {
        // The badge waits switched on in a holder that spans the panel, laid out there once
        // before the holder is switched off.
        GameObject* holder = s.engine->CreateObject("Holder", s.panel);
        auto* rt = holder->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        s.badge->SetParent(holder);
        s.badge->SetActive(true);
        s.engine->Tick();
        holder->SetActive(false);
      }
      c.change(s);
      for (int i = 0; i < 3; ++i) s.engine->Tick();
      ASSERT_FALSE(s.probe->isActiveAndEnabled());

      how.show(s);
      ASSERT_TRUE(s.probe->isActiveAndEnabled());
      ExpectNear(s.probe->seen, s.ExpectedDot(), "as its script saw it coming on");
      ExpectNear(s.Dot(), s.ExpectedDot(), "as the frame ends");
      s.engine->Tick();
      ExpectNear(s.Dot(), s.ExpectedDot(), "a frame later");
    }
  }
}

}  // namespace
}  // namespace pw
