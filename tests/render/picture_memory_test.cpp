// What pictures cost: the texture cache keeps to its budget, huge texts are rendered capped
// and drawn stretched, pictures scaled to nothing or wholly off the screen are not made, solid
// rectangles need no picture, gradients are rendered narrow, and a text is rendered once.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/render_size.h"
#include "platform/backend/sdl/sprite_pictures.h"
#include "render/render_scene.h"

namespace pw::render_test {
namespace {

// The columns of a surface holding non-black pixels: first and one past the last.
struct Span {
  // Both stay -1 when no column holds ink, so width() is then 0 and first == -1 serves as the test
  // for a blank surface.
  int first = -1, last = -1;
  int width() const { return last - first; }
};
// Alpha is masked out, so opaque black counts as empty. The pitch is in bytes, hence the division
// by 4 to step over 32-bit pixels.
Span InkColumns(SDL_Surface* s) {
  Span span;
  for (int x = 0; x < s->w; ++x)
    for (int y = 0; y < s->h; ++y)
      if (static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF) {
        // first is set once, while last moves on with each inked column, so gaps count as width:
        // ink in columns 3 and 7 gives 3 and 8, a width of 5.
        if (span.first < 0) span.first = x;
        span.last = x + 1;
        // One lit pixel settles the column; this leaves the inner loop only.
        break;
      }
  return span;
}

// The bytes of the pictures made to draw the scene's current frame.
size_t PictureBytes(RenderScene& scene, int width, int height) {
  scene.engine().RunFrames(1);
  // A fresh renderer for each call, so the count holds nothing from an earlier scene.
  OffscreenRenderer off(width, height);
  off.Draw(scene.engine());
  return off.textureBytes();
}

// Reads the 32-bit pixel as red, green, blue from the high bits down and reports alpha as 255
// whatever is stored.
Rgba PixelAt(SDL_Surface* s, int x, int y) {  // y from the top
  Uint32 v = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
  return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF), 255};
}

struct AnimationCase {
  const char* name;
  const char* sprite;
  int frames;
  // A case that spins holds this scale from its first frame instead of growing to it.
  float growth;         // scale reached at the end, from 1
  float degreesPerFrame;
};

TEST(PictureMemory, AnimatedPicturesKeepTheCacheWithinItsBudget) {
  // 4 MiB, a little over two pictures of the whole 800 x 600 screen at 4 bytes a pixel (1,920,000
  // bytes each).
  constexpr size_t kBudget = size_t{4} << 20;
  const AnimationCase cases[] = {
      {"scaled 1x to 60x", "shape:circle", 120, 60, 0},
      {"spun at 6x", "shape:star", 360, 6, 7.3f},
  };
  for (const AnimationCase& c : cases) {
    SCOPED_TRACE(c.name);
    RenderScene scene(800, 600);
    GameObject* el = &scene.AddImage("Pop", {400, 300}, {16, 16}, {1, 0.5f, 0, 1}, c.sprite)->gameObject();
    // One renderer draws all the frames of a case, so pictures from earlier frames can pile up in
    // its cache; a new one per frame would never test the budget.
    OffscreenRenderer off(800, 600, kBudget);
    size_t most = 0;
    for (int f = 0; f < c.frames; ++f) {
      // Growing from 1 to 60 over 120 frames, frame 0 has scale 1 and frame 119 has 60, about 0.5
      // more each frame. The 16-pixel element ends 960 pixels wide, larger than the screen.
      float scale = c.degreesPerFrame != 0 ? c.growth : 1 + (c.growth - 1) * f / (c.frames - 1.f);
      el->SetLocalScale({scale, scale, 1});
      // At 7.3 degrees a frame no angle comes back within the 360 frames, so a picture made for
      // one angle never fits a later one exactly.
      el->SetLocalEulerAngles({0, 0, f * c.degreesPerFrame});
      scene.engine().RunFrames(1);
      off.Draw(scene.engine());
      most = std::max(most, off.textureBytes());
      ASSERT_LE(off.textureBytes(), kBudget) << "frame " << f;
    }
    // Without this the test would also pass if nothing were drawn or cached.
    EXPECT_GT(most, kBudget / 4) << "the pictures were drawn and cached";
  }
}

TEST(PictureMemory, HugeTextIsRenderedCappedAndDrawnStretched) {
  RenderScene scene(800, 600);
  GameObject* el = scene.AddElement("Label", {400, 300}, {100, 40});
  auto* text = el->AddComponent<Text>();
  text->text = "Hi";
  text->fontSize = 48;
  // Draws the label at a scale with a new renderer, so the bytes belong to that scale alone. The
  // width is measured on the 800-pixel surface and cannot exceed it.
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
  // The em would be 48,000 pixels here, far wider than the screen, so only the presence of ink can
  // be checked, not its width.
  EXPECT_GT(widthAt(1000, &vastBytes), 0) << "the vast text shows";
  // Rendered at the capped size, and only its part on the screen kept.
  EXPECT_GT(vastBytes, 0u);
  EXPECT_LE(vastBytes, hugeBytes);
}

TEST(PictureMemory, PicturesScaledToNothingDrawNothing) {
  // Zero on both axes, on either one alone, and a scale that is not zero but leaves 100 pixels
  // only 0.2 wide.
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
  // Screen y runs upwards from the bottom. The element reaches 50 pixels from its centre, so at x
  // -60 it ends at -10, off the screen, while at (-20, -20) a 30 x 30 corner still shows.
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
  // #FF8000 is (255, 128, 0); times the tint (1, 0.5, 1) it gives (255, 64, 0).
  EXPECT_TRUE(Near(inside, {255, 64, 0, 255}, 2)) << "the rect's colour times the image's: " << Describe(inside);
  // The rectangle spans 40 to 160, so x 30 lies just outside it.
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
  // At most 8 x 360 x 4 = 11,520 bytes, where a picture of the full size would take 921,600.
  EXPECT_LE(off.textureBytes(), size_t{8} * kH * 4) << "a few columns serve the whole width";
  int previous = -1;
  for (int y = 0; y < kH; ++y) {
    Rgba left = PixelAt(off.surface(), 0, y);
    ASSERT_TRUE(Near(PixelAt(off.surface(), kW / 2, y), left, 0) && Near(PixelAt(off.surface(), kW - 1, y), left, 0))
        << "row " << y << " is one colour across";
    // Equal neighbours are allowed, since 360 rows share 256 levels. Starting previous at -1 lets
    // the first row be 0.
    ASSERT_GE(left.r, previous) << "row " << y << ": lighter downwards";
    previous = left.r;
  }
  EXPECT_LT(PixelAt(off.surface(), 0, 0).r, 4);
  EXPECT_GT(PixelAt(off.surface(), 0, kH - 1).r, 251);
  EXPECT_NEAR(PixelAt(off.surface(), 0, kH / 2).r, 128, 3);

  // Turned, it is made at its drawn size: it still reaches across the screen.
  scene.canvas()->GetChild(0)->SetLocalEulerAngles({0, 0, 10});
  scene.engine().RunFrames(1);
  off.Draw(scene.engine());
  // The box around a 640 x 360 rectangle turned by 10 degrees is about 693 x 466, so a picture
  // holding the turn needs more than 640 x 360 pixels.
  EXPECT_GT(off.textureBytes(), size_t{kW} * kH * 4);
  // The turn lifts the right side, so the middle row crosses the gradient: about 93 here and 162
  // at the right. Unpainted background would read 0.
  EXPECT_GT(PixelAt(off.surface(), 40, kH / 2).r, 60) << "painted far left of the centre";
  EXPECT_GT(PixelAt(off.surface(), kW - 40, kH / 2).r, 60) << "and far right";
}

TEST(PictureMemory, EachTextIsRenderedOnceInTheColourItIsDrawn) {
  auto bytesOf = [](std::vector<Color> colours) {
    RenderScene scene(400, 300);
    for (size_t i = 0; i < colours.size(); ++i) {
      // The centres are 100 apart and the rectangles 80 high, so two labels do not overlap and
      // both lie on the screen.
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
  // A white original kept beside a tinted copy would make the red label cost more than the white
  // one.
  EXPECT_EQ(whiteBytes, redBytes);
  EXPECT_EQ(bytesOf({white, red}), 2 * whiteBytes) << "one picture per colour, no untinted copy beside them";
}

TEST(PictureMemory, EmojiStayRightAcrossFreshFonts) {
  // More different emoji than one font is kept for, then the first again from a fresh font.
  const char* emoji[] = {"1F34E", "1F388", "1F435", "1F41D", "1F34C", "1F436", "1F418", "1F353", "1F9E9", "1F381"};
  // Keeps the list longer than the limit: if the limit grows to the length of the list, this stops
  // the build until more emoji are added.
  static_assert(std::size(emoji) > SpritePictures::kEmojiPerFont);
  auto engine = test::MakeEngine();  // sprites are kept by the engine
  SpritePictures pictures;
  auto render = [&](const char* codePoints) { return pictures.Render(*Sprite::LoadAsset(std::string("emoji:") + codePoints), 64, 64, 1); };
  const RgbaImage first = render(emoji[0]);
  ASSERT_FALSE(first.empty());
  for (const char* e : emoji) ASSERT_FALSE(render(e).empty()) << e;
  EXPECT_EQ(render(emoji[0]).pixels, first.pixels);
  // Guards the comparison above, which would also hold if every emoji came out as the same
  // picture.
  EXPECT_NE(render(emoji[1]).pixels, first.pixels);
}

TEST(PictureMemory, PicturesReachingFarPastTheScreenAreMadeAsFarAsTheyShow) {
  constexpr int kW = 400, kH = 300, kSide = 400;
  struct Case {
    const char* name;
    float centreY, height;  // of a circle 400 wide on a 400 x 300 screen
    float degrees;
    size_t bytes;           // of the picture made; 0: more than the whole (turned in advance)
  };
  // The first circle spans -300 to 100 in height, so 100 of its 400 rows show. The second spans
  // -20 to 260 and is kept whole although 20 rows are hidden.
  const Case cases[] = {
      {"its top quarter on the screen", -100, kSide, 0, size_t{kSide} * 100 * 4},
      {"most of it on the screen: whole", 120, 280, 0, size_t{kSide} * 280 * 4},
      {"turned: whole", -100, kSide, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderScene scene(kW, kH);
    Image* image = scene.AddImage("Hill", {kW / 2, c.centreY}, {kSide, c.height}, {0.4f, 0.8f, 0.3f, 1}, "shape:circle");
    image->gameObject().SetLocalEulerAngles({0, 0, c.degrees});
    size_t bytes = PictureBytes(scene, kW, kH);
    // Zero is a marker, not an expected size: the turned picture is only checked to exceed 400 x
    // 400 pixels, as its box is about 463 on a side.
    if (c.bytes)
      EXPECT_EQ(bytes, c.bytes);
    else
      EXPECT_GT(bytes, size_t{kSide} * kSide * 4);
  }

  // The part looks as the whole does: the same rows of the circle wholly on a taller screen.
  auto rows = [&](int screenHeight, float centreY, size_t* bytes) {
    RenderScene scene(kW, screenHeight);
    scene.AddImage("Hill", {kW / 2, centreY}, {kSide, kSide}, {0.4f, 0.8f, 0.3f, 1}, "shape:circle");
    scene.engine().RunFrames(1);
    OffscreenRenderer off(kW, screenHeight);
    off.Draw(scene.engine());
    *bytes = off.textureBytes();
    std::vector<Rgba> pixels;
    // Rows count from the top. The circle's upper edge is at height 100 on the 300-pixel screen
    // and at 500 on the 700-pixel one, so in both it starts at row 200 and the same 100 rows are
    // compared.
    for (int y = 200; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels.push_back(PixelAt(off.surface(), x, y));
    return pixels;
  };
  size_t cutBytes = 0, wholeBytes = 0;
  const std::vector<Rgba> cut = rows(kH, -100, &cutBytes), whole = rows(700, 300, &wholeBytes);
  EXPECT_EQ(cutBytes, size_t{kSide} * 100 * 4);
  EXPECT_EQ(wholeBytes, size_t{kSide} * kSide * 4);
  // The tolerance is 0: cutting the picture may not shift or blend a single pixel. Pixel i lies at
  // column i % 400, row 200 + i / 400.
  for (size_t i = 0; i < cut.size(); ++i)
    ASSERT_TRUE(Near(cut[i], whole[i], 0)) << "pixel " << i << ": " << Describe(cut[i]) << " against " << Describe(whole[i]);
}

}  // namespace
}  // namespace pw::render_test
