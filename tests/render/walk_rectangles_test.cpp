// The drawing walk works each element's rectangle out from its parent's on the way down: it
// draws where the element's own rectangle says, whatever lies between it and its canvas.
#include <algorithm>
#include <string>

#include "render/render_scene.h"

namespace pw::render_test {
namespace {

constexpr int kWidth = 160, kHeight = 120;

// The screen pixels an image of pure red covers: first and one past the last, in x and y.
struct Box {
  int x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
};
Box RedBox(const Shot& shot) {
  Box b;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (Near(shot.At(x, y), kRed, 8)) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
  return b;
}

// A red image stretched over the middle half of its parent's rectangle, and 5 units more each way.
Image* AddStretched(RenderScene& scene, GameObject* parent) {
  auto* rt = scene.engine().CreateObject("Stretched", parent)->AddComponent<RectTransform>();
  rt->anchorMin = {0.25f, 0.25f};
  rt->anchorMax = {0.75f, 0.75f};
  rt->sizeDelta = {10, 10};
  auto* image = rt->gameObject().AddComponent<Image>();
  image->color = {1, 0, 0, 1};
  return image;
}

struct TreeCase {
  const char* name;
  // Builds what lies above the stretched image and returns its parent.
  GameObject* (*parent)(RenderScene&);
};

class WalkRectangles : public ::testing::TestWithParam<TreeCase> {};

TEST_P(WalkRectangles, ElementsDrawWhereTheirRectangleSays) {
  RenderScene scene(kWidth, kHeight);
  Image* image = AddStretched(scene, GetParam().parent(scene));
  Shot shot = scene.Render();
  Vec3 corners[4];
  image->rectTransform()->GetWorldCorners(corners);  // screen pixels under an overlay canvas
  Box drawn = RedBox(shot);
  EXPECT_NEAR(drawn.x0, corners[0].x, 1);
  EXPECT_NEAR(drawn.y0, corners[0].y, 1);
  EXPECT_NEAR(drawn.x1, corners[2].x, 1);
  EXPECT_NEAR(drawn.y1, corners[2].y, 1);
  EXPECT_GT(drawn.x1 - drawn.x0, 0) << "drawn at all";
}

INSTANTIATE_TEST_SUITE_P(
    Trees, WalkRectangles,
    ::testing::Values(
        TreeCase{"UnderTheCanvas", [](RenderScene& s) { return s.canvas(); }},
        TreeCase{"UnderAParentWithoutRectangle",
                 [](RenderScene& s) {
                   GameObject* plain = s.engine().CreateObject("Plain", s.canvas());
                   plain->SetPosition({80, 60, 0});
                   return plain;
                 }},
        TreeCase{"UnderARectangleAfterAnotherComponent",
                 [](RenderScene& s) {
                   GameObject* o = s.engine().CreateObject("Button first", s.canvas());
                   o->AddComponent<Button>();
                   o->AddComponent<RectTransform>()->sizeDelta = {90, 50};
                   o->SetPosition({70, 50, 0});
                   return o;
                 }},
        TreeCase{"InACanvasStretchedOverAnotherRectangle",
                 [](RenderScene& s) {
                   GameObject* frame = s.engine().CreateObject("Frame");
                   frame->AddComponent<RectTransform>()->sizeDelta = {100, 80};
                   GameObject* o = s.engine().CreateObject("Inner canvas", frame);
                   auto* rt = o->AddComponent<RectTransform>();
                   rt->anchorMin = {0, 0};
                   rt->anchorMax = {1, 1};
                   auto* canvas = o->AddComponent<Canvas>();
                   canvas->referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
                   canvas->Layout();
                   return o;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw::render_test
