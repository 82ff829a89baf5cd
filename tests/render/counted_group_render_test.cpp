// Count pictures as drawn: n things, none touching, in groups of ten that stand apart.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/sdl/sprite_pictures.h"
#include "render/render_scene.h"

namespace pw::render_test {
namespace {

// Bounds in pixels counted from the scanned square's corner, both ends included: a blot from left
// 20 to right 39 is 20 wide. The bottom is the smaller y.
struct Box {
  int left, bottom, right, top;
};

// The separate blots of bright pixels inside a square of the screenshot, by 4-connected flood.
std::vector<Box> Blots(const Shot& shot, int x0, int y0, int side) {
  std::vector<char> seen(static_cast<size_t>(side) * side, 0);
  // Bright means the three channels add up to more than 384, so white (765) counts while black and
  // pure red (255) do not.
  auto bright = [&](int x, int y) {
    Rgba p = shot.At(x0 + x, y0 + y);
    return p.r + p.g + p.b > 3 * 128;
  };
  std::vector<Box> blots;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      if (seen[y * side + x] || !bright(x, y)) continue;
      Box box{x, y, x, y};
      std::vector<std::pair<int, int>> todo{{x, y}};
      // A pixel is marked when it is put on the list, not when it is taken off, so none is queued
      // twice by two neighbours.
      seen[y * side + x] = 1;
      while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        box = {std::min(box.left, px), std::min(box.bottom, py), std::max(box.right, px), std::max(box.top, py)};
        const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        // The bounds are tested first, because `seen` has no entry, or one of another row, for a
        // pixel outside the square.
        for (auto [nx, ny] : next)
          if (nx >= 0 && ny >= 0 && nx < side && ny < side && !seen[ny * side + nx] && bright(nx, ny)) {
            seen[ny * side + nx] = 1;
            todo.push_back({nx, ny});
          }
      }
      blots.push_back(box);
    }
  return blots;
}

// The number of blots in each cluster of blots lying closer than `reach` pixels to another,
// largest first.
std::vector<int> ClusterSizes(const std::vector<Box>& blots, int reach) {
  // Disjoint sets: each blot starts as its own parent, and a cluster is the set of blots that lead
  // to the same root.
  std::vector<size_t> parent(blots.size());
  for (size_t i = 0; i < parent.size(); ++i) parent[i] = i;
  // Follows parents up to the root, pointing each blot passed at its grandparent to shorten later
  // walks.
  auto root = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (size_t i = 0; i < blots.size(); ++i)
    for (size_t j = i + 1; j < blots.size(); ++j) {
      const Box &a = blots[i], &b = blots[j];
      // The gap along each axis, 0 where the boxes overlap on it. With a.right 10 and b.left 15,
      // dx is 5, which leaves four pixels between them.
      int dx = std::max({0, b.left - a.right, a.left - b.right}), dy = std::max({0, b.bottom - a.top, a.bottom - b.top});
      // The larger of the two gaps decides. Joining roots makes closeness carry over: the two ends
      // of a row share a cluster if each neighbouring pair is close.
      if (std::max(dx, dy) < reach) parent[root(i)] = root(j);
    }
  std::map<size_t, int> sizes;
  for (size_t i = 0; i < blots.size(); ++i) ++sizes[root(i)];
  std::vector<int> out;
  for (auto [r, size] : sizes) out.push_back(size);
  std::sort(out.rbegin(), out.rend());
  return out;
}

struct CountCase {
  int n;
  std::vector<int> groups;  // things per group, largest first
};

// At the size the tracing scene shows its picture.
constexpr int kSide = 220;

TEST(CountedGroupRender, ShowsThatManyThingsInGroupsOfTen) {
  const CountCase cases[] = {
      {0, {}}, {1, {1}}, {3, {3}}, {8, {8}}, {10, {10}}, {12, {10, 2}}, {47, {10, 10, 10, 10, 7}},
      {100, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n));
    // The screen is 40 pixels larger than the picture, which is centred at 130 and so covers 20 up
    // to but not including 240. Scanning the whole screen also finds things drawn in the margin.
    RenderScene scene(kSide + 40, kSide + 40);
    std::string key = "shape:count?of=shape:circle&n=" + std::to_string(c.n);
    scene.AddImage("Count", {kSide / 2 + 20, kSide / 2 + 20}, {kSide, kSide}, {1, 1, 1, 1}, key.c_str());
    Shot shot = scene.Render();
    ASSERT_TRUE(shot.loaded());
    std::vector<Box> blots = Blots(shot, 0, 0, kSide + 40);
    ASSERT_EQ(static_cast<int>(blots.size()), c.n) << "one blot per thing, none touching";
    int smallest = kSide, largest = 0;
    for (const Box& b : blots) {
      EXPECT_GE(std::min(b.left, b.bottom), 20) << "inside the picture";
      EXPECT_LT(std::max(b.right, b.top), kSide + 20) << "inside the picture";
      smallest = std::min(smallest, b.right - b.left + 1);
      largest = std::max(largest, b.right - b.left + 1);
    }
    // With nothing drawn, both sizes still hold their start values and mean nothing.
    if (c.n == 0) continue;
    EXPECT_LE(largest - smallest, 1) << "all things the same size";
    EXPECT_GE(smallest, 12) << "large enough to count at a glance";
    // Things of a group lie closer than a thing's width, groups further apart.
    EXPECT_EQ(ClusterSizes(blots, largest * 4 / 5), c.groups);
  }
}

// The thing itself is drawn in each place: apples where the circles are.
TEST(CountedGroupRender, DrawsTheNamedPictureInEachPlace) {
  RenderScene scene(2 * kSide, kSide);
  scene.AddImage("Circles", {kSide / 2, kSide / 2}, {kSide, kSide}, {1, 1, 1, 1}, "shape:count?of=shape:circle&n=7");
  scene.AddImage("Apples", {kSide * 3 / 2, kSide / 2}, {kSide, kSide}, {1, 1, 1, 1}, "shape:count?of=emoji:1F34E&n=7");
  Shot shot = scene.Render();
  ASSERT_TRUE(shot.loaded());
  std::vector<Box> circles = Blots(shot, 0, 0, kSide);
  ASSERT_EQ(circles.size(), 7u);
  for (const Box& b : circles) {
    // Both pictures have the same size and count, so an apple's centre lies exactly one picture
    // width to the right of its circle's.
    Rgba p = shot.At(kSide + (b.left + b.right) / 2, (b.bottom + b.top) / 2);
    EXPECT_GT(p.r, 150) << "a red apple in the circle's place: " << Describe(p);
    EXPECT_LT(p.g, 120) << Describe(p);
  }
}

// A count that is missing, empty, negative, above 100 or followed by other characters fails as
// soon as the key is loaded. A key without `of` is the case expected to fail at drawing.
TEST(CountedGroupRender, RejectsABadCountWhenReadAndAMissingPictureWhenDrawn) {
  auto engine = test::MakeEngine();
  for (const char* key : {"shape:count?of=emoji:1F34E", "shape:count?of=emoji:1F34E&n=101", "shape:count?of=emoji:1F34E&n=-1",
                          "shape:count?of=emoji:1F34E&n=3x", "shape:count?of=emoji:1F34E&n="}) {
    SCOPED_TRACE(key);
    EXPECT_THROW(Sprite::LoadAsset(key), std::invalid_argument);
  }
  SpritePictures pictures;
  EXPECT_THROW(pictures.Render(*Sprite::LoadAsset("shape:count?n=3"), 64, 64, 1), std::invalid_argument);
}

}  // namespace
}  // namespace pw::render_test
