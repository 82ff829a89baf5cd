// The procedural pictures: each shape's geometry at probe points, its anti-aliased edges,
// its options and their errors.
#include "platform/graphics/procedural_shapes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/test_engine.h"

namespace pw {
namespace {

// Turns shape keys such as "shape:star?w=64" into pictures and checks single pixels of them. A key
// goes through Sprite::LoadAsset, which gives a sprite, and RenderShape, which gives RGBA bytes
// with row 0 at the top; the tests then read colour and alpha at points picked from the shape's
// geometry. The fixture's engine has to exist before a key is loaded. Most checks use points well
// inside or outside an edge, so they hold whatever the exact smoothing is.
int Alpha(const RgbaImage& im, int x, int y) { return im.at(x, y)[3]; }

// Loads and renders in one call, so a test that expects this to throw accepts the error from
// either step.
RgbaImage Render(const std::string& key) { return RenderShape(*Sprite::LoadAsset(key)); }

// Sprites are kept by the engine.
class ProceduralShapes : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = test::MakeEngine();
};

// Points are column, then row, in a picture of the size given in the key, so changing a key's w or
// h means choosing its points again.
struct ShapeCase {
  const char* key;
  int insideX, insideY;    // an opaque pixel (rows from the top)
  int outsideX, outsideY;  // a transparent one
};

TEST_F(ProceduralShapes, EachShapeCoversItsInsideWithSmoothEdges) {
  // For the arc band, (51, 13) and (13, 51) are both about 26.9 px from the centre, within the
  // band's distances; only the angle tells them apart, so 0 to 90 must cover the upper right
  // quarter.
  const ShapeCase cases[] = {
      {"shape:circle?w=64&h=64", 32, 32, 2, 2},
      {"shape:ring?w=64&h=64&thickness=8", 32, 5, 32, 32},
      {"shape:rounded_panel?w=64&h=64&radius=16", 32, 0, 0, 0},
      {"shape:arc_band?w=64&h=64&start=0&end=90&thickness=10", 51, 13, 13, 51},
      {"shape:star?w=64&h=64", 32, 32, 3, 60},
      {"shape:star?w=64&h=64&points=4&inner=0.3", 32, 12, 12, 12},
      {"shape:hand?w=64&h=64", 25, 10, 50, 10},
      {"shape:balloon_string?w=16&h=64", 8, 1, 1, 32},
      {"shape:cloud?w=96&h=64", 48, 32, 3, 3},
      {"shape:heart?w=64&h=64", 32, 40, 32, 1},
      {"shape:check?w=64&h=64", 30, 40, 10, 10},
      {"shape:cross?w=64&h=64", 32, 32, 32, 6},
      {"shape:arrow?w=64&h=64", 60, 32, 60, 4},
      {"shape:arrow?w=64&h=64&direction=up", 32, 4, 4, 4},
      {"shape:arrow?w=64&h=64&direction=down", 32, 60, 4, 60},
      {"shape:arrow?w=64&h=64&direction=left", 4, 32, 4, 4},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.key);
    RgbaImage im = Render(c.key);
    const Sprite& s = *Sprite::LoadAsset(c.key);
    // Stops at a wrong size, because the points below would then fall on other parts of the shape
    // or outside the pixels.
    ASSERT_EQ(im.width, s.width);
    ASSERT_EQ(im.height, s.height);
    EXPECT_EQ(Alpha(im, c.insideX, c.insideY), 255);
    EXPECT_EQ(Alpha(im, c.outsideX, c.outsideY), 0);
    int partial = 0;
    // Starts at 3 and steps by 4 to visit the alpha bytes alone; each comparison adds 0 or 1.
    for (size_t i = 3; i < im.pixels.size(); i += 4) partial += im.pixels[i] > 0 && im.pixels[i] < 255;
    EXPECT_GT(partial, 10) << "anti-aliased edges";
  }
}

TEST_F(ProceduralShapes, ColoursAndBordersAreThoseOfTheOptions) {
  RgbaImage panel = Render("shape:rounded_panel?w=100&h=60&color=#FF8000&border=6&border_color=#0000FF80");
  const uint8_t* middle = panel.at(50, 30);
  EXPECT_EQ(middle[0], 255);
  EXPECT_EQ(middle[1], 128);
  EXPECT_EQ(middle[2], 0);
  EXPECT_EQ(middle[3], 255);
  // Row 2 is within the 6 px border. Alpha 128 (0x80) shows that the border replaces the fill:
  // laid over the opaque orange it would give 255.
  const uint8_t* border = panel.at(50, 2);
  EXPECT_EQ(border[2], 255);
  EXPECT_EQ(border[3], 128);

  RgbaImage gradient = Render("shape:gradient?w=8&h=100&top=#FF0000&bottom=#0000FF");
  // Over 100 rows a channel changes by about 2.55 a row, so these limits leave the end rows a few
  // steps from the pure colours.
  EXPECT_GT(gradient.at(4, 0)[0], 245);
  EXPECT_LT(gradient.at(4, 0)[2], 10);
  EXPECT_GT(gradient.at(4, 99)[2], 245);
  EXPECT_EQ(gradient.at(4, 99)[3], 255);

  // Transparent pixels next to the shape carry its colour (no dark fringe when filtered).
  RgbaImage dot = Render("shape:circle?w=32&h=32&color=#20C040");
  EXPECT_EQ(dot.at(16, 0)[3], 0);
  EXPECT_EQ(dot.at(16, 0)[1], 0xC0);
}

TEST_F(ProceduralShapes, LengthsScaleWithTheRenderScale) {
  const Sprite& ring = *Sprite::LoadAsset("shape:ring?w=64&h=64&thickness=6");
  // Both pictures are 128 by 128 and differ in the last argument alone, so it is the scale, not
  // the picture's size, that turns a thickness of 6 into 12.
  RgbaImage once = RenderShape(ring, 128, 128, 1), twice = RenderShape(ring, 128, 128, 2);
  // 64 px from the centre along a row: the band begins 6 or 12 px inside the outer edge.
  EXPECT_EQ(Alpha(once, 10, 64), 0);
  // Column 10 is 53.5 px from the centre: a 12 px band reaches in to about 52 and covers it, a 6
  // px one stops near 58.
  EXPECT_EQ(Alpha(twice, 10, 64), 255);
  EXPECT_EQ(Alpha(twice, 3, 64), 255);
  // Left out, the thickness is 15 % of the picture rendered (19 px of 128), whatever the scale.
  const Sprite& plain = *Sprite::LoadAsset("shape:ring?w=64&h=64");
  for (float scale : {1.f, 2.f}) {
    RgbaImage im = RenderShape(plain, 128, 128, scale);
    // Columns 15 and 25 are 48.5 and 38.5 px from the centre, either side of the band's inner edge
    // near 45. Doubled by the scale, the band would cover column 25 too.
    EXPECT_EQ(Alpha(im, 15, 64), 255);
    EXPECT_EQ(Alpha(im, 25, 64), 0);
  }
}

TEST_F(ProceduralShapes, RejectsUnknownShapesAndMalformedOptions) {
  EXPECT_TRUE(IsKnownShape("star"));
  EXPECT_TRUE(IsKnownShape("silhouette"));
  EXPECT_FALSE(IsKnownShape("blob"));
  EXPECT_THROW(Sprite::LoadAsset("shape:blob"), std::invalid_argument);
  // Each key has one bad option and leaves the others out, so a failure points at that option. Six
  // fingers is one past the highest count drawn below.
  for (const char* key : {"shape:circle?color=red", "shape:circle?color=#12345", "shape:ring?thickness=thick",
                          "shape:ring?thickness=-3", "shape:star?points=2", "shape:arrow?direction=sideways",
                          "shape:counting_hand?fingers=6", "shape:counting_hand?side=middle"}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(Render(key), std::invalid_argument);
  }
  EXPECT_TRUE(Render("shape:silhouette?of=emoji:1F34E").empty()) << "drawn by the backend";
}

// Each raised finger adds to the hand; the left hand mirrors the right.
TEST_F(ProceduralShapes, CountingHandsRaiseTheirFingers) {
  // Counts pixels more than half covered, so faint edge pixels do not sway the comparison.
  auto covered = [](const RgbaImage& im) {
    int n = 0;
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) n += im.at(x, y)[3] > 128;
    return n;
  };
  // Starting from 0 makes the hand with no raised finger cover something as well.
  int previous = 0;
  for (int fingers = 0; fingers <= 5; ++fingers) {
    SCOPED_TRACE(fingers);
    std::string key = "shape:counting_hand?size=128&fingers=" + std::to_string(fingers);
    // In a picture 128 wide, column x of the right hand must equal column 127 - x of the left,
    // compared at every seventh pixel.
    RgbaImage right = Render(key), left = Render(key + "&side=left");
    int now = covered(right);
    EXPECT_GT(now, previous);
    previous = now;
    for (int y = 0; y < 128; y += 7)
      for (int x = 0; x < 128; x += 7) EXPECT_EQ(right.at(x, y)[3], left.at(127 - x, y)[3]) << x << "," << y;
  }
}

TEST_F(ProceduralShapes, SilhouetteKeepsTheAlphaInOneColour) {
  RgbaImage source{2, 1, {10, 200, 30, 255, 250, 0, 0, 100}};
  // Alphas are multiplied by the colour's: 255 * 0.5 rounds to 128 and 100 * 0.5 is 50. The
  // source's red, green and blue are dropped.
  RgbaImage s = RenderSilhouette(source, {0, 0, 1, 0.5f});
  ASSERT_EQ(s.pixels.size(), 8u);
  EXPECT_EQ((std::vector<uint8_t>(s.pixels.begin(), s.pixels.end())), (std::vector<uint8_t>{0, 0, 255, 128, 0, 0, 255, 50}));
}

TEST_F(ProceduralShapes, ParsesHexColours) {
  Color c = ParseHexColor("#FF800040");
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_NEAR(c.g, 128 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(c.b, 0);
  EXPECT_NEAR(c.a, 64 / 255.f, 1e-6);
  // The leading # may be left out, letters may be lower case, and six digits mean opaque.
  EXPECT_FLOAT_EQ(ParseHexColor("00ff00").a, 1);
  EXPECT_THROW(ParseHexColor("#GG0000"), std::invalid_argument);
}

}  // namespace
}  // namespace pw
