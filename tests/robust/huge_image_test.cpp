// A picture stretched far past the screen is drawn in what the screen holds: it costs no
// more memory than the same picture a little past its largest texture, and it still covers
// the screen where it lies.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/render_size.h"
#include "render/render_scene.h"

namespace pw::render_test {
namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr long kMostGrowthKb = 64 * 1024;  // what stretching the picture further may add to the peak
constexpr long kMostPeakKb = 768 * 1024;   // the child's whole peak (the sanitizers' share included)

struct HugeCase {
  const char* name;
  float side;  // of the square picture, in screen pixels
  float left;  // its left edge on the screen
  int edge;    // columns left of this are the background, the others the picture
};

// What a child that drew the case found.
struct Drawn {
  long peakKb = 0;
  int wrongPixels = 0;  // pixels not of the colour expected there
  int firstWrongX = -1, firstWrongY = -1;
};

// Draws a red square picture, its middle at the screen's height, and counts the pixels of
// the wrong colour. Runs in the child.
Drawn Draw(const HugeCase& c) {
  RenderScene scene(kWidth, kHeight);
  scene.AddImage("Huge", {c.left + c.side / 2, kHeight / 2.f}, {c.side, c.side}, {1, 0, 0, 1}, "shape:rect");
  scene.engine().RunFrames(1);
  OffscreenRenderer off(kWidth, kHeight);
  off.Draw(scene.engine());
  SDL_Surface* s = off.surface();
  constexpr int kEdgeSlack = 3;  // the picture's place is reckoned in floats this far out
  Drawn drawn;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      if (std::abs(x - c.edge) <= kEdgeSlack) continue;
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
      if (!Near({r, g, b, 255}, x < c.edge ? kBlack : kRed) && drawn.wrongPixels++ == 0) {
        drawn.firstWrongX = x;
        drawn.firstWrongY = y;
      }
    }
  return drawn;
}

// The case drawn in a child process, with the child's peak memory.
Drawn DrawInChild(const HugeCase& c) {
  int pipe_[2];
  EXPECT_EQ(pipe(pipe_), 0);
  const pid_t child = fork();
  EXPECT_NE(child, -1);
  if (child == 0) {
    close(pipe_[0]);
    const Drawn drawn = Draw(c);
    _exit(write(pipe_[1], &drawn, sizeof drawn) == sizeof drawn ? 0 : 3);
  }
  close(pipe_[1]);
  Drawn drawn;
  const bool reported = read(pipe_[0], &drawn, sizeof drawn) == sizeof drawn;
  close(pipe_[0]);
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(reported && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  drawn.peakKb = usage.ru_maxrss;
  return drawn;
}

TEST(HugeImage, IsDrawnInScreenSizedMemoryAndCoversTheScreen) {
  constexpr float kNear = 2.f * kMaxTextureSide, kHuge = 1e8f;
  // Each picture has the largest texture; the first is stretched twice, the others 24,000
  // times, one texel far wider than the screen.
  const HugeCase reference{"twice its texture", kNear, kWidth / 2.f - kNear / 2, -kWidth};
  const HugeCase cases[] = {
      {"1e8 over the whole screen", kHuge, kWidth / 2.f - kHuge / 2, -kWidth},
      {"1e8, its left edge in the middle", kHuge, kWidth / 2.f, kWidth / 2},
  };
  const Drawn base = DrawInChild(reference);
  EXPECT_EQ(base.wrongPixels, 0) << "first at (" << base.firstWrongX << ", " << base.firstWrongY << ")";
  for (const HugeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn drawn = DrawInChild(c);
    EXPECT_LT(drawn.peakKb - base.peakKb, kMostGrowthKb)
        << "peak " << drawn.peakKb / 1024 << " MB, " << base.peakKb / 1024 << " MB at twice the texture";
    EXPECT_LT(drawn.peakKb, kMostPeakKb);
    EXPECT_EQ(drawn.wrongPixels, 0) << "first at (" << drawn.firstWrongX << ", " << drawn.firstWrongY << ")";
  }
}

}  // namespace
}  // namespace pw::render_test
