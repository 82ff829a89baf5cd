// What pictures cost: the texture cache keeps to its budget, huge texts are rendered capped
// and drawn stretched, pictures scaled to nothing or wholly off the screen are not made, solid
// rectangles need no picture, gradients are rendered narrow, and a text is rendered once.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/render_size.h"
#include "render/render_scene.h"

namespace pw::render_test {
namespace {

// The columns of a surface holding non-black pixels: first and one past the last.
struct Span {
  int first = -1, last = -1;
  int width() const { return last - first; }
};
Span InkColumns(SDL_Surface* s) {
  Span span;
  for (int x = 0; x < s->w; ++x)
    for (int y = 0; y < s->h; ++y)
      if (static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF) {
        if (span.first < 0) span.first = x;
        span.last = x + 1;
        break;
      }
  return span;
}

// The bytes of the pictures made to draw the scene's current frame.
size_t PictureBytes(RenderScene& scene, int width, int height) {
  scene.engine().RunFrames(1);
  OffscreenRenderer off(width, height);
  off.Draw(scene.engine());
  return off.textureBytes();
}

Rgba PixelAt(SDL_Surface* s, int x, int y) {  // y from the top
  Uint32 v = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
  return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF), 255};
}

struct AnimationCase {
  const char* name;
  const char* sprite;
  int frames;
  float growth;         // scale reached at the end, from 1
  float degreesPerFrame;
};

TEST(PictureMemory, AnimatedPicturesKeepTheCacheWithinItsBudget) {
  constexpr size_t kBudget = size_t{4} << 20;
  const AnimationCase cases[] = {
      {"scaled 1x to 60x", "shape:circle", 120, 60, 0},
      {"spun at 6x", "shape:star", 360, 6, 7.3f},
  };
  for (const AnimationCase& c : cases) {
    SCOPED_TRACE(c.name);
    RenderScene scene(800, 600);
    GameObject* el = &scene.AddImage("Pop", {400, 300}, {16, 16}, {1, 0.5f, 0, 1}, c.sprite)->gameObject();
    OffscreenRenderer off(800, 600, kBudget);
    size_t most = 0;
    for (int f = 0; f < c.frames; ++f) {
      float scale = c.degreesPerFrame != 0 ? c.growth : 1 + (c.growth - 1) * f / (c.frames - 1.f);
      el->SetLocalScale({scale, scale, 1});
      el->SetLocalEulerAngles({0, 0, f * c.degreesPerFrame});
      scene.engine().RunFrames(1);
      off.Draw(scene.engine());
      most = std::max(most, off.textureBytes());
      ASSERT_LE(off.textureBytes(), kBudget) << "frame " << f;
    }
    EXPECT_GT(most, kBudget / 4) << "the pictures were drawn and cached";
  }
}

TEST(PictureMemory, HugeTextIsRenderedCappedAndDrawnStretched) {
  RenderScene scene(800, 600);
  GameObject* el = scene.AddElement("Label", {400, 300}, {100, 40});
  auto* text = el->AddComponent<Text>();
  text->text = "Hi";
  text->fontSize = 48;
  auto widthAt = [&](float scale, size_t* bytes) {
    el->SetLocalScale({scale, scale, 1});
    scene.engine().RunFrames(1);
    OffscreenRenderer off(800, 600);
    off.Draw(scene.engine());
    *bytes = off.textureBytes();
    return InkColumns(off.surface()).width();
  };
  size_t smallBytes = 0, hugeBytes = 0, vastBytes = 0;
  int small = widthAt(6, &smallBytes);   // 288 px to the em: rendered as drawn
  int huge = widthAt(12, &hugeBytes);    // 576 px: rendered smaller, stretched
  ASSERT_GT(small, 100);
  EXPECT_NEAR(huge, 2 * small, 0.05 * small) << "twice the scale, twice as wide";
  widthAt(1000, &vastBytes);
  // One picture (white text needs no tinted copy), within the side cap.
  EXPECT_LE(vastBytes, size_t{kMaxTextureSide} * kMaxTextureSide * 4);
  EXPECT_EQ(vastBytes, hugeBytes) << "past the cap the text is rendered at the capped size";
}

TEST(PictureMemory, PicturesScaledToNothingDrawNothing) {
  const Vec3 scales[] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {0.002f, 0.002f, 1}};
  for (Vec3 scale : scales) {
    SCOPED_TRACE(testing::Message() << "scale " << scale.x << " x " << scale.y);
    RenderScene scene(200, 200);
    scene.AddImage("Pop", {100, 100}, {100, 100}, {1, 1, 1, 1}, "shape:circle")->gameObject().SetLocalScale(scale);
    scene.engine().RunFrames(1);
    OffscreenRenderer off(200, 200);
    off.Draw(scene.engine());
    EXPECT_EQ(InkColumns(off.surface()).first, -1) << "no pixel lit";
  }
}

TEST(PictureMemory, PicturesWhollyOffTheScreenAreNotMade) {
  struct Case {
    const char* name;
    Vec2 centre;  // of a 100 x 100 element on a 400 x 300 screen
    bool made;
  };
  const Case cases[] = {
      {"on the screen", {200, 150}, true},      {"left of it", {-60, 150}, false},
      {"right of it", {460, 150}, false},       {"above it", {200, 360}, false},
      {"below it", {200, -60}, false},          {"a corner on the screen", {-20, -20}, true},
  };
  for (const Case& c : cases) {
    for (bool text : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (text ? ", a text" : ", a shape"));
      RenderScene scene(400, 300);
      if (text) {
        auto* label = scene.AddElement("Label", c.centre, {100, 100})->AddComponent<Text>();
        label->text = "Hi";
        label->fontSize = 60;
      } else {
        scene.AddImage("Dot", c.centre, {100, 100}, {1, 0.5f, 0, 1}, "shape:circle");
      }
      EXPECT_EQ(PictureBytes(scene, 400, 300) > 0, c.made);
    }
  }
}

TEST(PictureMemory, SolidRectanglesAreDrawnWithoutAPicture) {
  RenderScene scene(200, 200);
  scene.AddImage("Dim", {100, 100}, {120, 120}, {1, 0.5f, 1, 1}, "shape:rect?color=#FF8000");
  scene.engine().RunFrames(1);
  OffscreenRenderer off(200, 200);
  off.Draw(scene.engine());
  EXPECT_EQ(off.textureBytes(), 0u);
  Rgba inside = PixelAt(off.surface(), 100, 100);
  EXPECT_TRUE(Near(inside, {255, 64, 0, 255}, 2)) << "the rect's colour times the image's: " << Describe(inside);
  EXPECT_TRUE(Near(PixelAt(off.surface(), 30, 100), kBlack, 0)) << "nothing outside the rectangle";
}

TEST(PictureMemory, GradientsAreRenderedNarrowAndDrawnStretched) {
  constexpr int kW = 640, kH = 360;
  RenderScene scene(kW, kH);
  scene.AddImage("Sky", {kW / 2, kH / 2}, {kW, kH}, {1, 1, 1, 1}, "shape:gradient?top=#000000&bottom=#FFFFFF");
  scene.engine().RunFrames(1);
  OffscreenRenderer off(kW, kH);
  off.Draw(scene.engine());
  EXPECT_GT(off.textureBytes(), 0u);
  EXPECT_LE(off.textureBytes(), size_t{8} * kH * 4) << "a few columns serve the whole width";
  int previous = -1;
  for (int y = 0; y < kH; ++y) {
    Rgba left = PixelAt(off.surface(), 0, y);
    ASSERT_TRUE(Near(PixelAt(off.surface(), kW / 2, y), left, 0) && Near(PixelAt(off.surface(), kW - 1, y), left, 0))
        << "row " << y << " is one colour across";
    ASSERT_GE(left.r, previous) << "row " << y << ": lighter downwards";
    previous = left.r;
  }
  EXPECT_LT(PixelAt(off.surface(), 0, 0).r, 4);
  EXPECT_GT(PixelAt(off.surface(), 0, kH - 1).r, 251);
  EXPECT_NEAR(PixelAt(off.surface(), 0, kH / 2).r, 128, 3);
}

TEST(PictureMemory, EachTextIsRenderedOnceInTheColourItIsDrawn) {
  auto bytesOf = [](std::vector<Color> colours) {
    RenderScene scene(400, 300);
    for (size_t i = 0; i < colours.size(); ++i) {
      auto* label = scene.AddElement("Label", {200, 60 + 100.f * i}, {200, 80})->AddComponent<Text>();
      label->text = "Hi";
      label->fontSize = 48;
      label->color = colours[i];
    }
    return PictureBytes(scene, 400, 300);
  };
  const Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
  size_t whiteBytes = bytesOf({white}), redBytes = bytesOf({red});
  ASSERT_GT(whiteBytes, 0u);
  EXPECT_EQ(whiteBytes, redBytes);
  EXPECT_EQ(bytesOf({white, red}), 2 * whiteBytes) << "one picture per colour, no untinted copy beside them";
}

}  // namespace
}  // namespace pw::render_test
