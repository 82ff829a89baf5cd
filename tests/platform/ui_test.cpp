#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/camera.h"
#include "platform/scene/scene_file.h"
#include "support/fixture_files.h"
#include "support/test_engine.h"

namespace pw {
namespace {

constexpr float kEps = 1e-3f;

// Puts the objects of a scene file under one root of the running engine, which activates them
// as a scene load does.
GameObject* Activate(Engine& engine, std::vector<std::unique_ptr<GameObject>> roots) {
  GameObject* holder = engine.CreateObject("Scene");
  for (auto& root : roots) holder->AddChild(std::move(root));
  return holder;
}

// Where an object's pivot lies on the screen, for objects under an overlay canvas.
Vec2 ScreenPosition(const GameObject& o) { return o.position().xy(); }

// Notes where its object stands when its Start runs.
class StartProbe : public Component {
 public:
  void Start() override { seen = gameObject().position().xy(); }
  Vec2 seen{-1, -1};
};

struct ScreenCase {
  int width, height;
  float scaleFactor;
  Vec2 canvasSize;  // reference units
};

// The overlay canvas fits the 1920 x 1080 reference into each screen; elements follow their
// anchors, so the top-left Back button keeps its distance to the top-left corner.
TEST(UiCanvas, FitsTheReferenceIntoEachScreen) {
  const ScreenCase cases[] = {
      {1920, 1080, 1.f, {1920, 1080}},
      {2400, 1080, 1.f, {2400, 1080}},
      {2048, 1536, 2048.f / 1920.f, {1920, 1440}},
      {1280, 720, 2.f / 3.f, {1920, 1080}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto engine = test::MakeEngine(test::FixtureContent(), {c.width, c.height, 160});
    auto roots = test::ReadFixtureScene("ui_menu.json");
    auto* probe = roots[1]->Find("Back")->AddComponent<StartProbe>();
    GameObject* scene = Activate(*engine, std::move(roots));
    GameObject* canvasObject = scene->Find("Canvas");
    auto* canvas = canvasObject->GetComponent<Canvas>();

    EXPECT_NEAR(canvas->scaleFactor(), c.scaleFactor, kEps);
    EXPECT_NEAR(canvasObject->position().x, c.width / 2.f, kEps);
    EXPECT_NEAR(canvasObject->position().y, c.height / 2.f, kEps);
    EXPECT_NEAR(canvasObject->localScale().x, c.scaleFactor, kEps);
    Vec2 size = canvasObject->GetComponent<RectTransform>()->size();
    EXPECT_NEAR(size.x, c.canvasSize.x, kEps);
    EXPECT_NEAR(size.y, c.canvasSize.y, kEps);
    Vec2 background = scene->Find("Canvas/Background")->GetComponent<RectTransform>()->size();
    EXPECT_NEAR(background.x, c.canvasSize.x, kEps);
    EXPECT_NEAR(background.y, c.canvasSize.y, kEps);

    // Already right before the first frame, so Start sees it too.
    GameObject* back = scene->Find("Canvas/Back");
    Vec2 expected{100 * c.scaleFactor, c.height - 100 * c.scaleFactor};
    EXPECT_NEAR(ScreenPosition(*back).x, expected.x, 0.01f);
    EXPECT_NEAR(ScreenPosition(*back).y, expected.y, 0.01f);
    engine->Tick();
    EXPECT_NEAR(probe->seen.x, expected.x, 0.01f);
    EXPECT_NEAR(probe->seen.y, expected.y, 0.01f);
    EXPECT_NEAR(back->GetComponent<RectTransform>()->anchoredPosition().x, 100, kEps);
    EXPECT_NEAR(back->GetComponent<RectTransform>()->anchoredPosition().y, -100, kEps);
    // Elements anchored to the centre stay at the centre.
    Vec2 album = ScreenPosition(*scene->Find("Canvas/Album"));
    EXPECT_NEAR(album.x, c.width / 2.f, 0.01f);
    EXPECT_NEAR(album.y, c.height / 2.f, 0.01f);
  }
}

TEST(UiCanvas, SceneFileFieldsReachTheComponents) {
  auto engine = test::MakeEngine();
  GameObject* scene = Activate(*engine, test::ReadFixtureScene("ui_menu.json"));
  EXPECT_EQ(scene->Find("Popup")->GetComponent<Canvas>()->sortingOrder, 5);
  auto* label = scene->Find("Canvas/Back/Label")->GetComponent<Text>();
  EXPECT_EQ(label->text, "Back");
  EXPECT_EQ(label->fontSize, 30);
  EXPECT_EQ(label->alignment, TextAnchor::LowerCenter);
  EXPECT_TRUE(label->bold);
  EXPECT_FALSE(scene->Find("Canvas/Background")->GetComponent<Image>()->raycastTarget);
  auto* card = scene->Find("Popup/Card")->GetComponent<Image>();
  EXPECT_NEAR(card->color.g, 0xEE / 255.f, kEps);
  EXPECT_NEAR(card->color.b, 0xAA / 255.f, kEps);
  auto* scroll = scene->Find("Canvas/Album")->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->content.get(), scene->Find("Canvas/Album/Pages")->GetComponent<RectTransform>());
  EXPECT_FALSE(scroll->vertical);
  auto* grid = scene->Find("Canvas/Album/Pages")->GetComponent<GridLayoutGroup>();
  EXPECT_EQ(grid->constraint, GridConstraint::FixedRowCount);
  EXPECT_EQ(grid->cellSize, (Vec2{1000, 600}));
}

// An overlay canvas at 1920 x 1080 (scale 1, centre 960, 540) and a world-space canvas seen
// through a camera at the origin (100 pixels per unit).
class UiRect : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = engine->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    world = MakeCanvas("World", RenderMode::WorldSpace);
    // Its Awake placed it as an overlay canvas, before the render mode was set.
    world->SetLocalPosition({0, 0, 0});
    world->SetLocalScale({0.01f, 0.01f, 1});
  }
  GameObject* MakeCanvas(const char* name, RenderMode mode) {
    GameObject* o = engine->CreateObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->renderMode = mode;
    return o;
  }
  RectTransform* Element(GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* o = engine->CreateObject("Element", parent);
    o->SetLocalPosition(position);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  std::unique_ptr<Engine> engine = test::MakeEngine();
  GameObject* overlay = nullptr;
  GameObject* world = nullptr;
};

TEST_F(UiRect, ContainsScreenPoint) {
  struct Case {
    const char* name;
    std::function<RectTransform*()> build;
    Vec2 point;
    bool inside;
  };
  auto centred = [&] { return Element(overlay, {0, 0}, {100, 100}); };
  auto pivotLowerLeft = [&] {
    RectTransform* rt = Element(overlay, {0, 0}, {100, 100});
    rt->pivot = {0, 0};
    return rt;
  };
  auto scaled = [&] {
    RectTransform* rt = Element(overlay, {0, 0}, {100, 100});
    rt->gameObject().SetLocalScale({2, 0.5f, 1});
    return rt;
  };
  auto rotated = [&] {
    RectTransform* rt = Element(overlay, {0, 0}, {100, 100});
    rt->gameObject().SetLocalEulerAngles({0, 0, 45});
    return rt;
  };
  auto stretched = [&] {  // a 400 x 200 panel; the child spans it less 20 on each side
    RectTransform* panel = Element(overlay, {0, 0}, {400, 200});
    RectTransform* rt = Element(&panel->gameObject(), {0, 0}, {-40, -40});
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    return rt;
  };
  auto inWorld = [&] { return Element(world, {200, 0}, {100, 100}); };  // world (2, 0), 1 x 1 units
  auto squashed = [&] {
    RectTransform* rt = Element(overlay, {0, 0}, {100, 100});
    rt->gameObject().SetLocalScale({0, 0, 1});
    return rt;
  };
  const Case cases[] = {
      {"centred inside", centred, {1000, 580}, true},
      {"centred edge", centred, {1010, 590}, true},
      {"centred outside", centred, {1011, 540}, false},
      {"pivot lower left inside", pivotLowerLeft, {1050, 630}, true},
      {"pivot lower left outside", pivotLowerLeft, {950, 530}, false},
      {"scaled wide inside", scaled, {1050, 560}, true},
      {"scaled squat outside", scaled, {960, 570}, false},
      {"rotated diamond tip", rotated, {1025, 540}, true},
      {"rotated cut corner", rotated, {1005, 585}, false},
      {"stretched inside", stretched, {1139, 619}, true},
      {"stretched margin", stretched, {1145, 540}, false},
      {"world inside", inWorld, {1200, 580}, true},
      {"world outside", inWorld, {1260, 540}, false},
      {"scaled to nothing", squashed, {960, 540}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = c.build();
    EXPECT_EQ(rt->ContainsScreenPoint(c.point), c.inside);
    engine->DestroyImmediate(&rt->gameObject());
  }
}

TEST_F(UiRect, WorldSpaceElementsAreSeenThroughTheGivenCamera) {
  RectTransform* rt = Element(world, {200, 0}, {100, 100});
  GameObject* other = engine->CreateObject("Other Camera");
  other->SetLocalPosition({1, 0, -10});
  auto* camera = other->AddComponent<Camera>();
  EXPECT_TRUE(rt->ContainsScreenPoint({1060, 540}, camera));
  EXPECT_FALSE(rt->ContainsScreenPoint({1060, 540}));  // the main camera sees it at 1160
  EXPECT_TRUE(rt->ContainsScreenPoint({1160, 540}));
}

TEST_F(UiRect, AnchoredPositionIsMeasuredFromTheAnchors) {
  RectTransform* panel = Element(overlay, {0, 0}, {400, 200});  // x -200..200, y -100..100
  RectTransform* corner = Element(&panel->gameObject(), {0, 0}, {50, 50});
  corner->anchorMin = corner->anchorMax = {1, 0};
  corner->SetAnchoredPosition({-10, 10});
  EXPECT_EQ(corner->gameObject().localPosition(), (Vec3{190, -90, 0}));
  EXPECT_EQ(corner->anchoredPosition(), (Vec2{-10, 10}));

  RectTransform* band = Element(&panel->gameObject(), {0, 0}, {0, 20});
  band->anchorMin = {0, 0.5f};
  band->anchorMax = {1, 0.5f};
  band->pivot = {0.25f, 0.5f};
  // The pivot picks the point a quarter along the anchor span: x = -200 + 400 / 4.
  EXPECT_EQ(band->AnchorReference(), (Vec2{-100, 0}));
  EXPECT_EQ(band->size(), (Vec2{400, 20}));
  band->SetSize({300, 30});
  EXPECT_EQ(band->sizeDelta, (Vec2{-100, 30}));
  EXPECT_EQ(band->rect().x, -75);

  // When the panel grows, the corner element stays at its corner.
  panel->sizeDelta = {600, 200};
  engine->Tick();
  EXPECT_EQ(corner->gameObject().localPosition(), (Vec3{290, -90, 0}));
  EXPECT_EQ(corner->anchoredPosition(), (Vec2{-10, 10}));
}

// A change of size reaches down the tree in the same frame: a stretched band's corner element,
// two levels below the panel that grew, stays at its corner; below an object without a
// rectangle, elements have nothing to follow and stay put.
TEST_F(UiRect, ElementsFollowAGrownAncestorAcrossLevels) {
  RectTransform* panel = Element(overlay, {0, 0}, {400, 200});
  RectTransform* band = Element(&panel->gameObject(), {0, 0}, {0, 40});
  band->anchorMin = {0, 0.5f};
  band->anchorMax = {1, 0.5f};
  RectTransform* corner = Element(&band->gameObject(), {0, 0}, {10, 10});
  corner->anchorMin = corner->anchorMax = {1, 1};
  corner->SetAnchoredPosition({-5, -5});
  GameObject* plain = engine->CreateObject("Plain", &band->gameObject());
  RectTransform* loose = Element(plain, {7, 3}, {10, 10});
  loose->anchorMin = loose->anchorMax = {1, 1};
  engine->Tick();

  panel->sizeDelta = {600, 200};
  band->sizeDelta = {0, 60};
  engine->Tick();
  EXPECT_EQ(corner->gameObject().localPosition(), (Vec3{295, 25, 0}));
  EXPECT_EQ(corner->anchoredPosition(), (Vec2{-5, -5}));
  EXPECT_EQ(loose->gameObject().localPosition(), (Vec3{7, 3, 0}));
}

// The root canvases are the enabled outermost canvases of active objects, in hierarchy order
// whatever order they were made in; a switched-off outer canvas keeps those below it out.
TEST(UiCanvas, RootCanvasesAreTheOutermostInHierarchyOrder) {
  auto engine = test::MakeEngine();
  auto canvasOn = [](GameObject* o) {
    o->AddComponent<RectTransform>();
    return o->AddComponent<Canvas>();
  };
  GameObject* first = engine->CreateObject("First");
  Canvas* later = canvasOn(engine->CreateObject("Later"));
  Canvas* early = canvasOn(engine->CreateObject("Early", first));
  canvasOn(engine->CreateObject("Nested", &early->gameObject()));
  Canvas* outer = canvasOn(engine->CreateObject("Outer"));
  canvasOn(engine->CreateObject("Inner", &outer->gameObject()));
  outer->gameObject().AddComponent<Canvas>();  // a second canvas on one object
  using List = std::vector<Canvas*>;
  EXPECT_EQ(Canvas::ActiveRootCanvases(), (List{early, later, outer}));

  outer->SetEnabled(false);
  EXPECT_EQ(Canvas::ActiveRootCanvases(), (List{early, later}));
  first->SetAsLastSibling();
  EXPECT_EQ(Canvas::ActiveRootCanvases(), (List{later, early}));
  early->gameObject().SetActive(false);
  EXPECT_EQ(Canvas::ActiveRootCanvases(), (List{later}));
  engine->DestroyImmediate(&outer->gameObject());
  engine->DestroyImmediate(&later->gameObject());
  EXPECT_EQ(Canvas::ActiveRootCanvases(), (List{}));
}

TEST_F(UiRect, WorldCornersFollowTheTransform) {
  RectTransform* rt = Element(overlay, {-860, -490}, {200, 100});
  rt->pivot = {0, 0};
  Vec3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], (Vec3{100, 50, 0}));
  EXPECT_EQ(corners[1], (Vec3{100, 150, 0}));
  EXPECT_EQ(corners[2], (Vec3{300, 150, 0}));
  EXPECT_EQ(corners[3], (Vec3{300, 50, 0}));
}

TEST_F(UiRect, NativeSizeIsTheSpritePixelSize) {
  RectTransform* panel = Element(overlay, {0, 0}, {400, 200});
  RectTransform* rt = Element(&panel->gameObject(), {0, 0}, {0, 0});
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  auto* image = rt->gameObject().AddComponent<Image>();
  image->sprite = Sprite::LoadAsset("shape:star?w=64&h=32");
  image->SetNativeSize();
  EXPECT_EQ(rt->size(), (Vec2{64, 32}));
}

// Five children (the third inactive) in 100 x 50 cells, spacing (10, 20), padding 5 left and
// 15 top, in a 400 x 300 panel (x -200..200, y -150..150).
TEST_F(UiRect, GridPlacesActiveChildrenLeftToRightTopToBottom) {
  struct Case {
    const char* name;
    GridConstraint constraint;
    int count;
    int columns;
  };
  const Case cases[] = {
      {"flexible", GridConstraint::Flexible, 0, 3},  // (400 - 5 + 10) / 110 cells fit
      {"two columns", GridConstraint::FixedColumnCount, 2, 2},
      {"one row", GridConstraint::FixedRowCount, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* panel = Element(overlay, {0, 0}, {400, 300});
    auto* grid = panel->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->paddingLeft = 5;
    grid->paddingTop = 15;
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 5; ++i) items.push_back(Element(&panel->gameObject(), {0, 0}, {10, 10}));
    items[2]->gameObject().SetActive(false);
    items[4]->pivot = {0, 1};
    grid->Arrange();

    int slot = 0;
    for (int i = 0; i < 5; ++i) {
      if (i == 2) continue;
      SCOPED_TRACE(i);
      int column = slot % c.columns, row = slot / c.columns;
      ++slot;
      Vec2 cellMin{-195.f + column * 110.f, 135.f - row * 70.f - 50.f};
      Vec2 p = items[i]->gameObject().localPosition().xy();
      Vec2 pivot = items[i]->pivot;
      EXPECT_NEAR(p.x, cellMin.x + pivot.x * 100, kEps);
      EXPECT_NEAR(p.y, cellMin.y + pivot.y * 50, kEps);
      EXPECT_EQ(items[i]->size(), (Vec2{100, 50}));
    }
    engine->DestroyImmediate(&panel->gameObject());
  }
}

}  // namespace
}  // namespace pw
