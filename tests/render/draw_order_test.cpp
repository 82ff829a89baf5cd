// What draws over what: world sprites by sorting order then depth, overlay canvases on top
// by sorting order, hierarchy order inside a canvas, and nothing inactive or disabled.
#include "platform/ui/camera.h"
#include "platform/graphics/sprite_renderer.h"
#include "render/render_scene.h"

namespace pw::render_test {
namespace {

constexpr Rgba kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255}, kCyan{0, 255, 255, 255},
    kMagenta{255, 0, 255, 255}, kSky{0, 0, 128, 255};

class DrawOrder : public ::testing::Test {
 protected:
  // The camera shows 8 x 4 world units on the 800 x 400 screen: a unit is 100 pixels.
  DrawOrder() : scene(800, 400) {
    GameObject* camera = scene.engine().CreateObject("Main Camera");
    camera->tag = "MainCamera";
    auto* c = camera->AddComponent<Camera>();
    c->orthographicSize = 2;
    c->backgroundColor = {0, 0, 0.5f, 1};
    camera->SetPosition({4, 2, -10});
  }

  // A 1 x 1 unit square sprite at a world point.
  SpriteRenderer* AddSprite(const char* name, Vec3 at, Color color, int order = 0) {
    GameObject* o = scene.engine().CreateObject(name);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::LoadAsset("shape:rect?w=100&h=100");
    r->color = color;
    r->sortingOrder = order;
    o->SetPosition(at);
    return r;
  }

  RenderScene scene;
};

TEST_F(DrawOrder, WorldSpritesSortByOrderThenFartherFirst) {
  AddSprite("High order", {1, 1, 0}, {1, 0, 0, 1}, 1);
  AddSprite("Low order, nearer", {1, 1, -5}, {0, 1, 0, 1}, 0);
  AddSprite("Near", {3, 1, -1}, {1, 0, 0, 1});
  AddSprite("Far", {3, 1, 4}, {0, 1, 0, 1});
  AddSprite("Hidden under the canvas", {5, 1, 0}, {0, 1, 0, 1});
  scene.AddImage("Overlay", {500, 100}, {60, 60}, {0, 0, 1, 1});
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  EXPECT_TRUE(Near(shot.At(100, 100), kRed)) << "the higher sorting order wins: " << Describe(shot.At(100, 100));
  EXPECT_TRUE(Near(shot.At(300, 100), kRed)) << "the nearer sprite draws last: " << Describe(shot.At(300, 100));
  EXPECT_TRUE(Near(shot.At(500, 100), kBlue)) << "overlay canvases draw over the world: " << Describe(shot.At(500, 100));
  EXPECT_TRUE(Near(shot.At(540, 100), kGreen)) << "the sprite around the overlay: " << Describe(shot.At(540, 100));
  EXPECT_TRUE(Near(shot.At(700, 300), kSky)) << "the camera's background: " << Describe(shot.At(700, 300));
}

// A world-space canvas is seen through the camera and sorts among the sprites.
TEST_F(DrawOrder, WorldSpaceCanvasesSortAmongSprites) {
  GameObject* board = scene.engine().CreateObject("Board");
  board->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  auto* canvas = board->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->sortingOrder = 1;
  board->SetPosition({2, 2, 0});
  board->SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units across one world unit
  GameObject* card = scene.engine().CreateObject("Card", board);
  card->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  card->AddComponent<Image>()->color = {1, 1, 0, 1};
  AddSprite("Below", {2, 2, -1}, {1, 0, 0, 1}, 0);
  AddSprite("Above", {2.5f, 2, 0}, {0, 1, 0, 1}, 2);
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  EXPECT_TRUE(Near(shot.At(170, 200), kYellow)) << "the canvas over the lower sprite: " << Describe(shot.At(170, 200));
  EXPECT_TRUE(Near(shot.At(230, 200), kGreen)) << "the higher sprite over the canvas: " << Describe(shot.At(230, 200));
  EXPECT_TRUE(Near(shot.At(170, 260), kSky)) << "the canvas is one unit square: " << Describe(shot.At(170, 260));
}

TEST_F(DrawOrder, CanvasesDrawByOrderAndTheirElementsInHierarchyOrder) {
  // First sibling yellow with a cyan child on its right half; second sibling magenta over
  // the right part of both.
  Image* first = scene.AddImage("First", {200, 300}, {200, 100}, {1, 1, 0, 1});
  scene.AddImage("Child", {250, 300}, {100, 100}, {0, 1, 1, 1}, nullptr, &first->gameObject());
  scene.AddImage("Second", {300, 300}, {100, 100}, {1, 0, 1, 1});
  // A canvas of a lower order made later still draws below.
  GameObject* low = scene.AddCanvas("Low", -1);
  scene.AddImage("Below", {600, 300}, {100, 100}, {0, 1, 0, 1}, nullptr, low);
  scene.AddImage("Above", {650, 300}, {100, 100}, {1, 0, 0, 1});
  // Neither an inactive object nor a disabled image draws.
  scene.AddImage("Inactive", {200, 100}, {100, 100}, {1, 1, 1, 1})->gameObject().SetActive(false);
  scene.AddImage("Disabled", {400, 100}, {100, 100}, {1, 1, 1, 1})->SetEnabled(false);
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  EXPECT_TRUE(Near(shot.At(130, 300), kYellow)) << Describe(shot.At(130, 300));
  EXPECT_TRUE(Near(shot.At(230, 300), kCyan)) << "a child over its parent: " << Describe(shot.At(230, 300));
  EXPECT_TRUE(Near(shot.At(280, 300), kMagenta)) << "a later sibling over both: " << Describe(shot.At(280, 300));
  EXPECT_TRUE(Near(shot.At(630, 300), kRed)) << "the higher canvas on top: " << Describe(shot.At(630, 300));
  EXPECT_TRUE(Near(shot.At(570, 300), kGreen)) << Describe(shot.At(570, 300));
  EXPECT_TRUE(Near(shot.At(200, 100), kSky)) << "inactive: " << Describe(shot.At(200, 100));
  EXPECT_TRUE(Near(shot.At(400, 100), kSky)) << "disabled: " << Describe(shot.At(400, 100));
}

}  // namespace
}  // namespace pw::render_test
