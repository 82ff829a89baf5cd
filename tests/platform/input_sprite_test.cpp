// Pointer edges of the input model, and sprite keys.
#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "platform/graphics/sprite.h"
#include "support/test_engine.h"

namespace pw {
namespace {

TEST(Input, EdgesAndAClickWithinOneFrame) {
  Input in;
  // The new state is held back until BeginFrame, which turns it into an edge for that frame.
  in.SetPointer({5, 6}, true);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.mousePosition(), Vec2(5, 6));
  // With nothing new, the press edge is over but the button is still held.
  in.BeginFrame();
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  in.SetPointer({7, 8}, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  // The touch is already gone in the frame that reports the release.
  EXPECT_EQ(in.touchCount(), 0);

  // Press and release between two frames: the press is seen, then the release.
  in.SetPointer({1, 1}, true);
  in.SetPointer({1, 1}, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonUp(0));

  // Keys follow the same rule as the pointer: a press and release before one frame are spread over
  // two, and in the third the edge is gone.
  in.SetKey(Key::Escape, true);
  in.SetKey(Key::Escape, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp(Key::Escape));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyUp(Key::Escape));
}

// Sprites are kept by the engine.
class SpriteKey : public ::testing::Test {
 protected:
  // Must be running before a test calls Sprite::LoadAsset, which keeps its sprites in it.
  std::unique_ptr<Engine> engine = test::MakeEngine();
};

TEST_F(SpriteKey, ParsesKindNameOptionsAndSize) {
  const Sprite* s = Sprite::LoadAsset("shape:star?color=#FFD700&w=64&h=32");
  EXPECT_EQ(s->kind, "shape");
  EXPECT_EQ(s->name, "star");
  EXPECT_EQ(s->Option("color"), "#FFD700");
  EXPECT_EQ(s->width, 64);
  EXPECT_EQ(s->height, 32);
  // The same key gives the same object, so sprites can be compared by pointer.
  EXPECT_EQ(Sprite::LoadAsset("shape:star?color=#FFD700&w=64&h=32"), s) << "parsed once";
  const Sprite* e = Sprite::LoadAsset("emoji:1F469-200D-1F33E");
  EXPECT_EQ(e->name, "1F469-200D-1F33E");
  // The key names no size, so the default of 128 applies.
  EXPECT_EQ(e->width, 128);
}

TEST_F(SpriteKey, RejectsMalformedKeys) {
  // In order: no kind, no name, letters that are not hex digits, an empty part between dashes, an
  // unknown shape, an unknown kind, a zero size, a size that is no number, and an option without a
  // value.
  for (const char* bad : {"star", "emoji:", "emoji:XYZ", "emoji:1F388--1F3", "shape:no_such_shape", "photo:cat",
                          "shape:star?w=0", "shape:star?w=big", "shape:star?color"})
    EXPECT_THROW(Sprite::LoadAsset(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace pw
