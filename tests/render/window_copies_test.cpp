// Upright copies into a software window (written into its surface directly where they can be)
// look exactly as the software renderer draws them into a surface in memory: at their own
// size, stretched up and down, opaque and see-through, over the target's edge.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/backend/sdl/quad_painter.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "render/render_target.h"

namespace pw::render_test {
namespace {

constexpr int kWidth = 200, kHeight = 150;

struct CopyCase {
  const char* name;
  int textureW, textureH;
  SDL_Rect to;
  bool opaque;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

const CopyCase kCases[] = {
    {"OwnSize", 40, 30, {20, 10, 40, 30}, false},
    {"StretchedUp", 40, 30, {20, 10, 47, 36}, false},
    {"StretchedDown", 60, 50, {30, 40, 52, 41}, false},
    {"StretchedOneWay", 50, 50, {10, 10, 50, 57}, false},
    {"OpaqueOwnSize", 40, 30, {5, 5, 40, 30}, true},
    {"OpaqueStretched", 40, 30, {5, 5, 49, 37}, true},
    {"OverTheEdge", 40, 30, {180, 130, 40, 30}, false},
    {"StretchedOverTheEdge", 40, 30, {170, 125, 55, 40}, false},
};

// The case's picture (random, a third of it clear and a third opaque unless all is) over a
// still picture, drawn by a painter on `renderer` into `target`; the RGB of its pixels.
std::vector<Uint32> Draw(SDL_Renderer* renderer, const CopyCase& c, SDL_Surface* target) {
  std::mt19937 random(3);
  auto texture = [&](int w, int h, bool opaque) {
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    void* pixels = nullptr;
    int pitch = 0;
    EXPECT_EQ(SDL_LockTexture(t.get(), nullptr, &pixels, &pitch), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Uint32 alphas[] = {0, 255, static_cast<Uint32>(random() & 255)};
        const Uint32 a = opaque ? 255 : alphas[random() % 3];
        static_cast<Uint32*>(pixels)[static_cast<size_t>(y) * pitch / 4 + x] = a << 24 | static_cast<Uint32>(random() & 0xFFFFFF);
      }
    SDL_UnlockTexture(t.get());
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
  };
  TexturePtr under = texture(kWidth, kHeight, true), picture = texture(c.textureW, c.textureH, c.opaque);
  auto quad = [](SDL_Rect r) {
    const float x = static_cast<float>(r.x), y = static_cast<float>(r.y), w = static_cast<float>(r.w), h = static_cast<float>(r.h);
    return ScreenQuad{{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}};
  };
  QuadPainter painter(renderer, true);
  painter.BeginFrame({0, 0, 0, 255}, kWidth, kHeight);
  painter.DrawQuad(quad({0, 0, kWidth, kHeight}), {under.get(), 1, false, true});
  painter.DrawQuad(quad(c.to), {picture.get(), 2, false, c.opaque});
  painter.EndFrame();
  SDL_RenderFlush(renderer);
  std::vector<Uint32> out;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(static_cast<Uint32*>(target->pixels)[static_cast<size_t>(y) * target->pitch / 4 + x], target->format, &r, &g, &b);
      out.push_back(static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b);
    }
  return out;
}

class WindowCopies : public ::testing::TestWithParam<CopyCase> {};

TEST_P(WindowCopies, LookAsTheRendererDrawsThemInMemory) {
  const CopyCase& c = GetParam();
  SurfacePtr memory(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr inMemory(SDL_CreateSoftwareRenderer(memory.get()));
  const std::vector<Uint32> expected = Draw(inMemory.get(), c, memory.get());

  DummyWindow dummy(kWidth, kHeight);
  ASSERT_NE(dummy.get(), nullptr) << SDL_GetError();
  RendererPtr onWindow(SDL_CreateRenderer(dummy.get(), -1, SDL_RENDERER_SOFTWARE));
  ASSERT_NE(onWindow, nullptr) << SDL_GetError();
  EXPECT_TRUE(Draw(onWindow.get(), c, SDL_GetWindowSurface(dummy.get())) == expected);
}

INSTANTIATE_TEST_SUITE_P(Copies, WindowCopies, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw::render_test
