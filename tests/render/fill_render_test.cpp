// Filled images as drawn: which parts of the rectangle show for each fill method, origin,
// direction and amount, probed in screenshots.
#include <cmath>
#include <set>
#include <string>

#include "render/render_scene.h"

namespace pw::render_test {
namespace {

// The middles of the eight octants around a radial fill's centre, by compass name, at
// degrees counter-clockwise from east.
struct Octant {
  const char* name;
  float degrees;
};
constexpr Octant kOctants[] = {{"ENE", 22.5f},  {"NNE", 67.5f},  {"NNW", 112.5f}, {"WNW", 157.5f},
                               {"WSW", 202.5f}, {"SSW", 247.5f}, {"SSE", 292.5f}, {"ESE", 337.5f}};
const std::set<std::string> kAll{"ENE", "NNE", "NNW", "WNW", "WSW", "SSW", "SSE", "ESE"};

struct RadialCase {
  int origin;  // 0 bottom, 1 right, 2 top, 3 left
  bool clockwise;
  float amount;
  std::set<std::string> filled;
};

const RadialCase kRadialCases[] = {
    {0, true, 0.25f, {"SSW", "WSW"}},
    {0, false, 0.25f, {"SSE", "ESE"}},
    {1, true, 0.25f, {"ESE", "SSE"}},
    {1, false, 0.25f, {"ENE", "NNE"}},
    {2, true, 0.25f, {"NNE", "ENE"}},
    {2, false, 0.25f, {"NNW", "WNW"}},
    {3, true, 0.25f, {"WNW", "NNW"}},
    {3, false, 0.25f, {"WSW", "SSW"}},
    {0, true, 0.5f, {"SSW", "WSW", "WNW", "NNW"}},
    {0, false, 0.5f, {"SSE", "ESE", "ENE", "NNE"}},
    {1, true, 0.5f, {"ESE", "SSE", "SSW", "WSW"}},
    {1, false, 0.5f, {"ENE", "NNE", "NNW", "WNW"}},
    {2, true, 0.5f, {"NNE", "ENE", "ESE", "SSE"}},
    {2, false, 0.5f, {"NNW", "WNW", "WSW", "SSW"}},
    {3, true, 0.5f, {"WNW", "NNW", "NNE", "ENE"}},
    {3, false, 0.5f, {"WSW", "SSW", "SSE", "ESE"}},
    // More than half: the drawn polygon is no longer convex.
    {3, true, 0.75f, {"WNW", "NNW", "NNE", "ENE", "ESE", "SSE"}},
    {0, true, 0, {}},
    {1, false, 0, {}},
    {2, true, 1, kAll},
    {3, false, 1, kAll},
};

// Each case is one solid red image (no sprite) on black; eight cases share a screenshot.
TEST(FillRender, Radial360ShowsTheSweptOctants) {
  constexpr int kPerShot = 8, kCell = 160;
  constexpr float kProbeRadius = 55;
  const int total = static_cast<int>(std::size(kRadialCases));
  for (int first = 0; first < total; first += kPerShot) {
    RenderScene scene(kCell * 4, kCell * 2);
    std::vector<Vec2> centres;
    for (int i = first; i < std::min(total, first + kPerShot); ++i) {
      const RadialCase& c = kRadialCases[i];
      int slot = i - first;
      Vec2 centre{kCell * (slot % 4 + 0.5f), kCell * (slot / 4 + 0.5f)};
      Image* image = scene.AddImage("Fill", centre, {140, 140}, {1, 0, 0, 1});
      image->type = ImageType::Filled;
      image->fillMethod = FillMethod::Radial360;
      image->fillOrigin = c.origin;
      image->fillClockwise = c.clockwise;
      image->fillAmount = c.amount;
      centres.push_back(centre);
    }
    Shot shot = scene.Render();
    ASSERT_TRUE(shot.loaded());
    for (int i = first; i < std::min(total, first + kPerShot); ++i) {
      const RadialCase& c = kRadialCases[i];
      for (const Octant& o : kOctants) {
        Vec2 p = centres[i - first] + Vec2{std::cos(o.degrees * kDegToRad), std::sin(o.degrees * kDegToRad)} * kProbeRadius;
        bool expected = c.filled.count(o.name) > 0;
        Rgba seen = shot.At(p);
        EXPECT_TRUE(Near(seen, expected ? kRed : kBlack))
            << "origin " << c.origin << (c.clockwise ? " clockwise" : " counter-clockwise") << " amount " << c.amount
            << ": " << o.name << " should be " << (expected ? "filled" : "empty") << ", is " << Describe(seen);
      }
    }
  }
}

struct LinearCase {
  const char* what;
  FillMethod method;
  int origin;
  float amount;
  Vec2 filledAt, emptyAt;  // in the image's normalised rectangle
};

TEST(FillRender, LinearAndPartialRadialFillsShowTheirPart) {
  const LinearCase cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, 0.3f, {0.15f, 0.5f}, {0.45f, 0.5f}},
      {"horizontal from the right", FillMethod::Horizontal, 1, 0.3f, {0.85f, 0.5f}, {0.55f, 0.5f}},
      {"vertical from the bottom", FillMethod::Vertical, 0, 0.3f, {0.5f, 0.15f}, {0.5f, 0.45f}},
      {"vertical from the top", FillMethod::Vertical, 1, 0.3f, {0.5f, 0.85f}, {0.5f, 0.55f}},
      // Clockwise from the left over the top, half way: the upper-left quarter.
      {"radial 180 from the bottom", FillMethod::Radial180, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      // Clockwise from the top edge down, half way: the part near the left edge.
      {"radial 90 from the lower left", FillMethod::Radial90, 0, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
  };
  constexpr float kSide = 140, kCell = 160;
  RenderScene scene(kCell * std::size(cases), kCell);
  for (size_t i = 0; i < std::size(cases); ++i) {
    Image* image = scene.AddImage(cases[i].what, {kCell * (i + 0.5f), kCell / 2}, {kSide, kSide}, {1, 0, 0, 1});
    image->type = ImageType::Filled;
    image->fillMethod = cases[i].method;
    image->fillOrigin = cases[i].origin;
    image->fillAmount = cases[i].amount;
  }
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  for (size_t i = 0; i < std::size(cases); ++i) {
    Vec2 corner{kCell * (i + 0.5f) - kSide / 2, kCell / 2 - kSide / 2};
    Rgba filled = shot.At(corner + cases[i].filledAt * kSide), empty = shot.At(corner + cases[i].emptyAt * kSide);
    EXPECT_TRUE(Near(filled, kRed)) << cases[i].what << ": filled part is " << Describe(filled);
    EXPECT_TRUE(Near(empty, kBlack)) << cases[i].what << ": empty part is " << Describe(empty);
  }
}

// A fill cuts the sprite's picture rather than squeezing it: the left 40 % of a
// horizontally filled arrow keeps the arrow's tail there and none of its head.
TEST(FillRender, FillCutsTheSpriteWithoutStretchingIt) {
  RenderScene scene(400, 200);
  Image* image = scene.AddImage("Arrow", {200, 100}, {300, 150}, {1, 1, 1, 1}, "shape:arrow?w=300&h=150");
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  image->fillAmount = 0.4f;
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  Rgba white{255, 255, 255, 255};
  EXPECT_TRUE(Near(shot.At(100, 100), white)) << "shaft: " << Describe(shot.At(100, 100));
  EXPECT_TRUE(Near(shot.At(300, 100), kBlack)) << "head beyond the fill: " << Describe(shot.At(300, 100));
  // The arrow's head spans nearly the full height; at the shaft's x it is only the shaft.
  EXPECT_TRUE(Near(shot.At(100, 160), kBlack)) << "above the shaft: " << Describe(shot.At(100, 160));
}

// An upright stroke's ink (a picture filled along its length, or round it) shows wherever its
// fill reaches, placed on whole pixels or between them: straight strokes and the rounds of
// letters are such fills.
TEST(FillRender, AnUprightPictureFillShowsWhereverItLies) {
  struct Case {
    const char* what;
    Vec2 centre;
    FillMethod method;
    int origin;
    float amount;
  };
  const Case cases[] = {
      {"a stem, full, on whole pixels", {40, 110}, FillMethod::Vertical, 1, 1},
      {"a stem, full, between pixels", {100.6f, 110.3f}, FillMethod::Vertical, 1, 1},
      {"a stem, half way down, between pixels", {160.4f, 110.7f}, FillMethod::Vertical, 1, 0.5f},
      {"a stem, full, from the bottom", {220.3f, 110.2f}, FillMethod::Vertical, 0, 1},
      {"a bar, full, between pixels", {300.5f, 110.5f}, FillMethod::Horizontal, 0, 1},
      {"a round, full, between pixels", {400.3f, 110.6f}, FillMethod::Radial360, 0, 1},
  };
  RenderScene scene(460, 220);
  for (const Case& c : cases) {
    const Vec2 size = c.method == FillMethod::Horizontal ? Vec2{80, 30}
                      : c.method == FillMethod::Radial360 ? Vec2{90, 90}
                                                          : Vec2{31, 180};
    Image* ink = scene.AddImage(c.what, c.centre, size, {1, 0, 0, 1}, "shape:rounded_panel?radius=12");
    ink->type = ImageType::Filled;
    ink->fillMethod = c.method;
    ink->fillOrigin = c.origin;
    ink->fillAmount = c.amount;
  }
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  for (const Case& c : cases) {
    // Inside the part filled: the middle of a whole fill, the upper quarter of a half one
    // filled from the top.
    const Vec2 probe = c.amount < 1 ? c.centre + Vec2{0, 45} : c.centre;
    EXPECT_TRUE(Near(shot.At(probe), kRed)) << c.what << ": " << Describe(shot.At(probe));
  }
}

}  // namespace
}  // namespace pw::render_test
