// Pictures as drawn: emoji in colour, silhouettes, texts in their rectangles, tints, and
// the transforms of images and sprites.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/camera.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/backend/sdl/offscreen.h"
#include "render/render_scene.h"

namespace pw::render_test {
namespace {

struct Ink {
  int count = 0, coloured = 0;
  Vec2 centroid{};
};

// Non-black pixels inside a screen rectangle; `coloured` counts those far from grey.
Ink InkIn(const Shot& shot, Rect r) {
  Ink ink;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      Rgba p = shot.At(x, y);
      if (p.r + p.g + p.b < 60) continue;
      ++ink.count;
      ink.centroid = ink.centroid + Vec2{static_cast<float>(x), static_cast<float>(y)};
      int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
      if (hi - lo > 80) ++ink.coloured;
    }
  if (ink.count) ink.centroid = ink.centroid / static_cast<float>(ink.count);
  return ink;
}

TEST(PictureRender, EmojiDrawInColourInsideTheirRectangle) {
  RenderScene scene(300, 300);
  scene.AddImage("Balloon", {150, 150}, {128, 128}, {1, 1, 1, 1}, "emoji:1F388");
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  Ink inside = InkIn(shot, {86, 86, 128, 128});
  EXPECT_GT(inside.coloured, 2000) << "a red balloon, not grey";
  EXPECT_EQ(InkIn(shot, {0, 0, 300, 80}).count, 0) << "nothing below the rectangle";
  // Mostly red.
  Rgba middle = shot.At(150, 160);
  EXPECT_GT(middle.r, 150);
  EXPECT_LT(middle.g, 120);
}

TEST(PictureRender, SilhouetteTakesTheShapeOfItsSpriteInOneColour) {
  RenderScene scene(300, 300);
  scene.AddImage("Shadow", {150, 150}, {128, 128}, {1, 1, 1, 1}, "shape:silhouette?of=emoji:1F34E&color=#2040FF");
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  Ink inside = InkIn(shot, {86, 86, 128, 128});
  EXPECT_GT(inside.count, 4000);
  for (int y = 86; y < 214; ++y)
    for (int x = 86; x < 214; ++x) {
      Rgba p = shot.At(x, y);
      // Over black, partial coverage only darkens the one colour.
      ASSERT_LE(p.r, p.b / 4 + 8) << "at " << x << "," << y << ": " << Describe(p);
      ASSERT_LE(p.g, p.b / 3 + 8) << "at " << x << "," << y << ": " << Describe(p);
    }
  EXPECT_EQ(shot.At(88, 88).b, 0) << "the apple's outline, not its square";
}

struct AlignCase {
  TextAnchor anchor;
  int column, row;  // -1 left/lower, 0 middle, 1 right/upper
};

TEST(PictureRender, TextDrawsInItsColourPlacedByItsAnchor) {
  const AlignCase cases[] = {{TextAnchor::UpperLeft, -1, 1}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, 1, -1}};
  RenderScene scene(600, 200 * std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto* text = scene.AddElement("Label", {300, 100 + 200.f * i}, {500, 160})->AddComponent<Text>();
    text->text = "Hi";
    text->fontSize = 48;
    text->bold = true;
    text->alignment = cases[i].anchor;
    text->color = {0, 1, 0, 1};
  }
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("anchor " + std::to_string(static_cast<int>(cases[i].anchor)));
    Rect rect{50, 20 + 200.f * i, 500, 160};
    Ink ink = InkIn(shot, rect);
    ASSERT_GT(ink.count, 100) << "the text shows";
    Vec2 offset = ink.centroid - rect.center();
    // Two letters at 48 px leave the block's middle far from the rectangle's when pushed
    // to a side.
    auto side = [](float d) { return d < -100 ? -1 : d > 100 ? 1 : std::fabs(d) < 12 ? 0 : 2; };
    auto rowSide = [](float d) { return d < -40 ? -1 : d > 40 ? 1 : std::fabs(d) < 12 ? 0 : 2; };
    EXPECT_EQ(side(offset.x), cases[i].column) << "x offset " << offset.x;
    EXPECT_EQ(rowSide(offset.y), cases[i].row) << "y offset " << offset.y;
    Rgba p{};
    for (int y = static_cast<int>(rect.y); y < rect.y + rect.height && p.g < 250; ++y)
      for (int x = static_cast<int>(rect.x); x < rect.x + rect.width && p.g < 250; ++x) p = shot.At(x, y);
    EXPECT_EQ(p.r, 0);
    EXPECT_EQ(p.b, 0);
  }
  EXPECT_EQ(InkIn(shot, {0, 0, 40, 600}).count, 0) << "nothing left of the rectangles";
}

// Too long for its rectangle, a text breaks into lines that stay inside its width.
TEST(PictureRender, TextWrapsToItsRectangle) {
  RenderScene scene(600, 400);
  auto* text = scene.AddElement("Sentence", {300, 200}, {240, 300})->AddComponent<Text>();
  text->text = "one two three four five six";
  text->fontSize = 40;
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  EXPECT_EQ(InkIn(shot, {0, 0, 175, 400}).count, 0) << "nothing left of the rectangle";
  EXPECT_EQ(InkIn(shot, {425, 0, 175, 400}).count, 0) << "nothing right of it";
  // Runs of rows with ink are the lines.
  int lines = 0;
  bool inked = false;
  for (int y = 0; y < 400; ++y) {
    bool now = InkIn(shot, {180, static_cast<float>(y), 240, 1}).count > 0;
    lines += now && !inked;
    inked = now;
  }
  EXPECT_GE(lines, 3);
}

TEST(PictureRender, PreserveAspectFitsThePictureInsideItsRectangle) {
  RenderScene scene(400, 200);
  Image* image = scene.AddImage("Wide", {200, 100}, {300, 100}, {1, 1, 1, 1}, "shape:rect?w=100&h=100");
  image->preserveAspect = true;
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  Ink ink = InkIn(shot, {0, 0, 400, 200});
  EXPECT_NEAR(ink.count, 100 * 100, 300) << "a square of the rectangle's height";
  EXPECT_NEAR(ink.centroid.x, 200, 1);
}

// A sprite whose picture cannot be made draws nothing and is reported once (by a renderer
// drawing frame after frame); the rest draws.
TEST(PictureRender, APictureThatCannotBeMadeIsReportedOnce) {
  RenderScene scene(200, 100);
  scene.AddImage("Broken", {50, 50}, {80, 80}, {1, 1, 1, 1}, "shape:circle?color=red");
  scene.AddImage("Fine", {150, 50}, {80, 80}, {1, 0, 0, 1});
  scene.engine().RunFrames(1);
  Debug::Clear();
  OffscreenRenderer offscreen(200, 100);
  offscreen.Draw(scene.engine());
  offscreen.Draw(scene.engine());
  auto png = std::filesystem::temp_directory_path() / ("pw_broken_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(offscreen.SavePng(png));
  Shot shot(png);
  std::filesystem::remove(png);
  ASSERT_TRUE(shot.loaded());
  EXPECT_TRUE(Near(shot.At(50, 50), kBlack));
  EXPECT_TRUE(Near(shot.At(150, 50), kRed));
  int reports = 0;
  for (const LogEntry& e : Debug::Entries())
    reports += e.level == LogLevel::Error && e.text.find("shape:circle?color=red") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// A screenshot of another size than the screen shows the same frame, scaled.
TEST(PictureRender, AScreenshotOfAnotherSizeScalesTheFrame) {
  RenderScene scene(400, 200);
  scene.AddImage("Square", {300, 150}, {40, 40}, {1, 0, 0, 1});
  scene.engine().RunFrames(1);
  auto png = std::filesystem::temp_directory_path() / ("pw_half_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(RenderToPng(scene.engine(), 200, 100, png));
  Shot shot(png);
  std::filesystem::remove(png);
  ASSERT_EQ(shot.width(), 200);
  EXPECT_TRUE(Near(shot.At(150, 75), kRed));
  EXPECT_TRUE(Near(shot.At(150, 87), kBlack)) << "20 pixels wide, not 40";
}

// A half-transparent red over black is dark red, whether the image is drawn as a copy
// (upright), a rotated copy or triangles (turned), with a picture or as a plain colour.
TEST(PictureRender, TintAndAlphaAreTheSameOnEveryPath) {
  RenderScene scene(1000, 200);
  Color halfRed{1, 0, 0, 0.5f};
  scene.AddImage("Upright sprite", {100, 100}, {120, 120}, halfRed, "shape:rect?w=64&h=64");
  scene.AddImage("Turned sprite", {300, 100}, {120, 120}, halfRed, "shape:rect?w=64&h=64")
      ->gameObject().SetLocalEulerAngles({0, 0, 30});
  scene.AddImage("Turned picture with clear edges", {500, 100}, {120, 120}, halfRed, "shape:circle?w=64&h=64")
      ->gameObject().SetLocalEulerAngles({0, 0, 30});
  scene.AddImage("Upright colour", {700, 100}, {120, 120}, halfRed);
  scene.AddImage("Turned colour", {900, 100}, {120, 120}, halfRed)->gameObject().SetLocalEulerAngles({0, 0, 30});
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  for (int x : {100, 300, 500, 700, 900}) {
    Rgba p = shot.At(x, 100);
    EXPECT_TRUE(Near(p, {128, 0, 0, 255}, 6)) << "image at x " << x << ": " << Describe(p);
  }
}

// Where an arrow's head lies tells which way the picture faces.
TEST(PictureRender, TurnedImagesAndFlippedSpritesFaceTheirWay) {
  RenderScene scene(800, 400);
  // An image turned a quarter counter-clockwise: the arrow points up.
  scene.AddImage("Up", {200, 200}, {200, 100}, {1, 1, 1, 1}, "shape:arrow?w=200&h=100")->gameObject().SetLocalEulerAngles({0, 0, 90});
  // A world sprite flipped in x: the arrow points left. The camera shows 8 x 4 units, 100
  // pixels per unit.
  GameObject* camera = scene.engine().CreateObject("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<Camera>()->orthographicSize = 2;
  camera->SetPosition({4, 2, -10});
  GameObject* sprite = scene.engine().CreateObject("Left");
  auto* renderer = sprite->AddComponent<SpriteRenderer>();
  renderer->sprite = Sprite::LoadAsset("shape:arrow?w=200&h=100");
  renderer->flipX = true;
  sprite->SetPosition({6, 2, 0});
  camera->GetComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());

  auto white = [&](int x, int y) { return Near(shot.At(x, y), {255, 255, 255, 255}, 40); };
  // The head is wide across the arrow, the shaft narrow.
  EXPECT_TRUE(white(200 - 30, 200 + 15)) << "the head's wide part above the middle";
  EXPECT_FALSE(white(200 - 30, 200 - 85)) << "only the shaft near the bottom";
  EXPECT_TRUE(white(600 - 15, 200 + 30)) << "the head's wide part left of the middle";
  EXPECT_FALSE(white(600 + 85, 200 + 30)) << "only the shaft on the right";
}

}  // namespace
}  // namespace pw::render_test
