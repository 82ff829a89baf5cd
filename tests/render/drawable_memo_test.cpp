// A renderer that has drawn a scene for a while finds each drawable's texture again from what
// made it, without building its key: whatever changes in between (colour, size, sprite, text,
// turn, what shows of a picture past the edge, activation, textures dropped) gives the very
// pixels a fresh renderer draws.
#include <string>
#include <vector>

#include "render/render_scene.h"
#include "render/render_target.h"

namespace pw::render_test {
namespace {

constexpr int kWidth = 160, kHeight = 120;
// Longer than a changed size or turn takes to settle, so that the histories of the renderer
// that has drawn all along agree with a fresh one's.
constexpr int kSettle = 40;
// Frames after which whatever was unseen throughout has surely been forgotten.
constexpr int kForgotten = 2 * TextureCache::kKeepFrames + 1;

// One drawable of each kind of picture: a shape, an emoji, a text, a turned shape, a panel
// reaching far past the right edge (made only as far as it shows), and a solid bar.
struct MemoScene {
  RenderScene scene{kWidth, kHeight};
  Image* shape = scene.AddImage("Shape", {40, 40}, {40, 30}, {0.9f, 0.3f, 0.3f, 1}, "shape:circle");
  Image* emoji = scene.AddImage("Emoji", {120, 30}, {36, 36}, {1, 1, 1, 1}, "emoji:1F34E");
  Image* turned = scene.AddImage("Turned", {40, 95}, {44, 18}, {0.2f, 0.5f, 0.9f, 1}, "shape:rounded_panel?radius=6");
  Image* panel = scene.AddImage("Panel", {170, 70}, {200, 30}, {1, 1, 1, 1},
                                "shape:rounded_panel?color=#FFFDF5&radius=10&border=4&border_color=#5CC93A");
  Text* label = AddLabel();
  Image* bar = scene.AddImage("Bar", {20, 68}, {30, 10}, {1, 1, 1, 1}, "shape:rect?color=#3366FF");

  MemoScene() { turned->gameObject().SetLocalEulerAngles({0, 0, 20}); }

  Text* AddLabel() {
    auto* text = scene.AddElement("Label", {90, 100}, {90, 30})->AddComponent<Text>();
    text->text = "abc";
    text->fontSize = 20;
    text->color = {0.1f, 0.1f, 0.1f, 1};
    return text;
  }
};

struct ChangeCase {
  const char* name;
  void (*change)(MemoScene&);
  int framesBetween = 0;                // drawn after the change, before `then`
  void (*then)(MemoScene&) = nullptr;  // a second change
};

class DrawableMemo : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DrawableMemo, AChangeGivesThePixelsOfAFreshRenderer) {
  const ChangeCase& c = GetParam();
  MemoScene s;
  Target drawing(kWidth, kHeight);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      s.scene.engine().RunFrames(1);
      drawing.Draw(s.scene.engine());
    }
  };
  frames(kSettle);
  const std::vector<Uint32> before = drawing.Pixels();
  c.change(s);
  frames(c.framesBetween);
  if (c.then) c.then(s);
  frames(kSettle);

  Target fresh(kWidth, kHeight);
  fresh.Draw(s.scene.engine());
  EXPECT_NE(fresh.Pixels(), before) << "the change shows";
  EXPECT_EQ(drawing.Pixels(), fresh.Pixels());
}

void Hide(MemoScene& s) {
  s.shape->gameObject().SetActive(false);
  s.label->gameObject().SetActive(false);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DrawableMemo,
    ::testing::Values(
        ChangeCase{"ShapeColour", [](MemoScene& s) { s.shape->color = {0.2f, 0.8f, 0.3f, 1}; }},
        ChangeCase{"ShapeAlpha", [](MemoScene& s) { s.shape->color.a = 0.5f; }},
        ChangeCase{"ShapeSize", [](MemoScene& s) { s.shape->rectTransform()->sizeDelta = {52, 30}; }},
        ChangeCase{"ShapeSprite", [](MemoScene& s) { s.shape->sprite = Sprite::LoadAsset("shape:star"); }},
        ChangeCase{"ShapeToSolid", [](MemoScene& s) { s.shape->sprite = Sprite::LoadAsset("shape:rect?color=#3366FF"); }},
        ChangeCase{"SolidToShape", [](MemoScene& s) { s.bar->sprite = Sprite::LoadAsset("shape:star"); }},
        ChangeCase{"EmojiSprite", [](MemoScene& s) { s.emoji->sprite = Sprite::LoadAsset("emoji:1F388"); }},
        ChangeCase{"TextContent", [](MemoScene& s) { s.label->text = "cab"; }},
        ChangeCase{"TextSize", [](MemoScene& s) { s.label->fontSize = 26; }},
        ChangeCase{"TextBold", [](MemoScene& s) { s.label->bold = true; }},
        ChangeCase{"TextAlignment", [](MemoScene& s) { s.label->alignment = TextAnchor::MiddleLeft; }},
        ChangeCase{"TextColour", [](MemoScene& s) { s.label->color = {0.9f, 0.2f, 0.5f, 1}; }},
        ChangeCase{"Turn", [](MemoScene& s) { s.turned->gameObject().SetLocalEulerAngles({0, 0, 35}); }},
        ChangeCase{"TurnedUpright", [](MemoScene& s) { s.turned->gameObject().SetLocalEulerAngles({0, 0, 0}); }},
        ChangeCase{"PanelFurtherPastTheEdge",
                   [](MemoScene& s) { s.panel->gameObject().SetPosition({200, 70, 0}); }},
        ChangeCase{"PanelBackOnTheTarget", [](MemoScene& s) { s.panel->gameObject().SetPosition({80, 70, 0}); }},
        ChangeCase{"ShapeDisabled", [](MemoScene& s) { s.shape->SetEnabled(false); }},
        ChangeCase{"Deactivated", Hide},
        // Unseen long enough to be forgotten, then shown again.
        ChangeCase{"ShownAgainChangedAfterLong", Hide, kForgotten,
                   [](MemoScene& s) {
                     s.shape->gameObject().SetActive(true);
                     s.label->gameObject().SetActive(true);
                     s.label->text = "abd";
                   }},
        // Scaled to nothing that long, the label is still drawn but makes no picture: what it
        // remembers of its picture must not be trusted again.
        ChangeCase{"TextScaledAwayLong", [](MemoScene& s) { s.label->gameObject().SetLocalScale({0.01f, 0.01f, 1}); },
                   kForgotten,
                   [](MemoScene& s) {
                     s.label->gameObject().SetLocalScale({1, 1, 1});
                     s.shape->color = {0.2f, 0.8f, 0.3f, 1};
                   }},
        ChangeCase{"ShownAgainAfterAWhile", Hide, 20,
                   [](MemoScene& s) {
                     s.shape->gameObject().SetActive(true);
                     s.label->gameObject().SetActive(true);
                     s.shape->color = {0.2f, 0.8f, 0.3f, 1};
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Textures dropped under the memos (all at once, or one by one as a small budget makes room)
// are made again, never drawn from what was dropped.
TEST(DrawableMemo, DroppedTexturesAreMadeAgain) {
  MemoScene s;
  Target drawing(kWidth, kHeight);
  for (int i = 0; i < kSettle; ++i) {
    s.scene.engine().RunFrames(1);
    drawing.Draw(s.scene.engine());
  }
  const std::vector<Uint32> drawn = drawing.Pixels();
  drawing.scene().DropTextures();
  EXPECT_EQ(drawing.scene().textureBytes(), 0u);
  drawing.Draw(s.scene.engine());
  EXPECT_GT(drawing.scene().textureBytes(), 0u);
  EXPECT_EQ(drawing.Pixels(), drawn);
}

TEST(DrawableMemo, ASmallBudgetDropsTexturesUnderTheMemosEveryFrame) {
  MemoScene s;
  // The counter is drawn first and makes a new texture each frame: making room for it drops
  // the textures of the drawables after it, which were found in the frame before.
  s.label->gameObject().SetSiblingIndex(0);
  Target drawing(kWidth, kHeight, 1024);
  for (int frame = 0; frame < kSettle + 10; ++frame) {
    s.label->text = std::to_string(frame);
    s.scene.engine().RunFrames(1);
    drawing.Draw(s.scene.engine());
    if (frame < kSettle) continue;
    Target fresh(kWidth, kHeight);
    fresh.Draw(s.scene.engine());
    ASSERT_EQ(drawing.Pixels(), fresh.Pixels()) << "frame " << frame;
  }
}

}  // namespace
}  // namespace pw::render_test
