// Our copies and blends give exactly the pixels of SDL's own software blits, on both window
// formats: every source alpha, source and target value, and pixels mixed four by four.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/backend/sdl/pixel_blend.h"
#include "platform/backend/sdl/sdl_handles.h"

namespace pw {
namespace {

struct Format {
  const char* name;
  Uint32 sdl;
  TopByte top;  // of a copy from ARGB8888
};
void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }
const Format kFormats[] = {{"ARGB8888", SDL_PIXELFORMAT_ARGB8888, TopByte::Copied}, {"RGB888", SDL_PIXELFORMAT_RGB888, TopByte::Cleared}};

template <typename Fill>  // std::uint32_t(int x, int y)
SurfacePtr Filled(int w, int h, Uint32 format, Fill fill) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<std::uint32_t*>(s->pixels)[static_cast<size_t>(y) * s->pitch / 4 + x] = fill(x, y);
  return s;
}

std::vector<std::uint32_t> PixelsOf(const SDL_Surface& s) {
  auto* p = static_cast<const std::uint32_t*>(s.pixels);
  return {p, p + static_cast<size_t>(s.h) * s.pitch / 4};
}

ConstPixelRows From(const SDL_Surface& s, int x = 0) { return {static_cast<const std::uint32_t*>(s.pixels) + x, s.pitch}; }
PixelRows To(SDL_Surface& s, int x = 0) { return {static_cast<std::uint32_t*>(s.pixels) + x, s.pitch}; }

// What SDL's software blit of the whole source onto a copy of the target gives.
std::vector<std::uint32_t> SdlResult(SDL_Surface& source, const SDL_Surface& target, SDL_BlendMode mode) {
  SurfacePtr out(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&target), target.format->format, 0));
  SDL_SetSurfaceBlendMode(&source, mode);
  EXPECT_EQ(SDL_BlitSurface(&source, nullptr, out.get(), nullptr), 0) << SDL_GetError();
  return PixelsOf(*out);
}

// Every source alpha and value against every target value: x = alpha * 256 + source; the
// target's three colours take a third of the values each, by row.
constexpr int kEveryWidth = 65536, kEveryRows = 86;
std::uint32_t EverySource(int x, int) {
  const std::uint32_t a = static_cast<std::uint32_t>(x) >> 8, s = static_cast<std::uint32_t>(x) & 255;
  return a << 24 | s << 16 | (255 - s) << 8 | (s ^ 0x5A);
}
std::uint32_t EveryTarget(int x, int y) {
  const std::uint32_t t = static_cast<std::uint32_t>(y);
  return static_cast<std::uint32_t>(x * 7 + y) % 256 << 24 | t << 16 | (t + kEveryRows) << 8 | ((t + 2 * kEveryRows) & 255);
}

class PixelBlend : public ::testing::TestWithParam<Format> {};

// Eight at a time where the processor can, and the four at a time every x86-64 processor has.
constexpr BlendWidth kWidths[] = {BlendWidth::Widest, BlendWidth::Four};

TEST_P(PixelBlend, EveryAlphaSourceAndTargetBlendAsSdlBlendsThem) {
  const Format& f = GetParam();
  SurfacePtr source = Filled(kEveryWidth, kEveryRows, SDL_PIXELFORMAT_ARGB8888, EverySource);
  SurfacePtr target = Filled(kEveryWidth, kEveryRows, f.sdl, EveryTarget);
  const std::vector<std::uint32_t> expected = SdlResult(*source, *target, SDL_BLENDMODE_BLEND);

  for (BlendWidth width : kWidths) {
    SCOPED_TRACE(width == BlendWidth::Widest ? "widest" : "four");
    SurfacePtr inRuns(SDL_ConvertSurfaceFormat(target.get(), f.sdl, 0));
    BlendPixels(From(*source), To(*inRuns), kEveryWidth, kEveryRows, width);
    EXPECT_TRUE(PixelsOf(*inRuns) == expected);
  }

  // Three pixels wide: one at a time.
  SurfacePtr oneAtATime(SDL_ConvertSurfaceFormat(target.get(), f.sdl, 0));
  for (int x = 0; x + 3 <= kEveryWidth; x += 3) BlendPixels(From(*source, x), To(*oneAtATime, x), 3, kEveryRows);
  BlendPixels(From(*source, kEveryWidth - 1), To(*oneAtATime, kEveryWidth - 1), 1, kEveryRows);
  EXPECT_TRUE(PixelsOf(*oneAtATime) == expected);
}

TEST_P(PixelBlend, MixedRunsOfClearOpaqueAndPartPixelsBlendAsSdlBlendsThem) {
  const Format& f = GetParam();
  std::mt19937 random(7);
  auto mixed = [&](int, int) {
    const std::uint32_t alphas[] = {0, 255, static_cast<std::uint32_t>(random() & 255)};
    return alphas[random() % 3] << 24 | static_cast<std::uint32_t>(random() & 0xFFFFFF);
  };
  auto any = [&](int, int) { return static_cast<std::uint32_t>(random()); };
  // 1,001 wide: four pixels after the eights, and the last one after the fours.
  SurfacePtr source = Filled(1001, 64, SDL_PIXELFORMAT_ARGB8888, mixed);
  SurfacePtr target = Filled(1001, 64, f.sdl, any);
  const std::vector<std::uint32_t> expected = SdlResult(*source, *target, SDL_BLENDMODE_BLEND);
  for (BlendWidth width : kWidths) {
    SCOPED_TRACE(width == BlendWidth::Widest ? "widest" : "four");
    SurfacePtr blended(SDL_ConvertSurfaceFormat(target.get(), f.sdl, 0));
    BlendPixels(From(*source), To(*blended), 1001, 64, width);
    EXPECT_TRUE(PixelsOf(*blended) == expected);
  }
}

TEST_P(PixelBlend, CopiesAreSdlCopies) {
  const Format& f = GetParam();
  std::mt19937 random(11);
  auto any = [&](int, int) { return static_cast<std::uint32_t>(random()); };
  SurfacePtr source = Filled(1003, 16, SDL_PIXELFORMAT_ARGB8888, any);
  SurfacePtr target = Filled(1003, 16, f.sdl, any);
  const std::vector<std::uint32_t> expected = SdlResult(*source, *target, SDL_BLENDMODE_NONE);
  CopyPixels(From(*source), To(*target), 1003, 16, f.top);
  EXPECT_TRUE(PixelsOf(*target) == expected);
}

TEST_P(PixelBlend, CopiesBetweenLikeFormatsAreSdlCopies) {
  const Format& f = GetParam();
  std::mt19937 random(13);
  auto any = [&](int, int) { return static_cast<std::uint32_t>(random()); };
  SurfacePtr source = Filled(517, 9, f.sdl, any);
  SurfacePtr target = Filled(517, 9, f.sdl, any);
  const std::vector<std::uint32_t> expected = SdlResult(*source, *target, SDL_BLENDMODE_NONE);
  CopyPixels(From(*source), To(*target), 517, 9, TopByte::Copied);
  EXPECT_TRUE(PixelsOf(*target) == expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelBlend, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw
