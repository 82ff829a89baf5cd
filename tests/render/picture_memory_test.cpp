// What animated and oversized pictures cost: the texture cache keeps to its budget, huge
// texts are rendered capped and drawn stretched, and pictures scaled to nothing draw nothing.
#include <algorithm>
#include <cstddef>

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
  // The white picture and its tinted copy, each within the side cap.
  EXPECT_LE(vastBytes, 2 * size_t{kMaxTextureSide} * kMaxTextureSide * 4);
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

}  // namespace
}  // namespace pw::render_test
