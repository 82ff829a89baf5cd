// Textures are dropped in the very frame they have gone unused for kKeepFrames, however seldom
// the cache looks them over, and a pointer to an entry holds until a drop changes the
// generation.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/sdl_handles.h"
#include "platform/backend/sdl/texture_cache.h"

namespace pw {
namespace {

RgbaImage Square(int side) {
  return {side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 255)};
}

TEST(TextureCache, UnusedTexturesAreDroppedWhenTheirTimeIsUp) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  {
    TextureCache cache(renderer.get());
    constexpr int kLastUse = 100;
    cache.Add("once", Square(1));                              // used in frame 0 only
    cache.Add("for a while", Square(2));                       // found until kLastUse
    const CachedTexture* always = &cache.Add("always", Square(3));  // touched every frame
    const size_t alwaysBytes = 36;
    std::uint64_t generation = cache.generation();
    std::vector<int> droppedAt;  // frames whose end dropped something
    for (int frame = 0; frame <= kLastUse + TextureCache::kKeepFrames + 10; ++frame) {
      if (frame <= kLastUse) {
        ASSERT_NE(cache.Find("for a while"), nullptr);
      }
      if (cache.generation() != generation) {
        generation = cache.generation();
        always = cache.Find("always");
        ASSERT_NE(always, nullptr);
      }
      cache.Touch(*always);
      size_t bytes = cache.bytes();
      cache.EndFrame();
      if (cache.bytes() != bytes) droppedAt.push_back(frame);
      EXPECT_EQ(cache.generation() != generation, cache.bytes() != bytes) << "drops, and only they, change the generation";
    }
    EXPECT_EQ(droppedAt, (std::vector<int>{TextureCache::kKeepFrames, kLastUse + TextureCache::kKeepFrames}));
    EXPECT_EQ(cache.bytes(), alwaysBytes);
    EXPECT_EQ(cache.Find("once"), nullptr);
    EXPECT_EQ(cache.Find("for a while"), nullptr);
  }
}

}  // namespace
}  // namespace pw
