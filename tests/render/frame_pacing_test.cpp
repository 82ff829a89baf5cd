// The window's frame pacing on SDL's dummy video driver with a simulated clock: frames come
// one refresh apart, and only a frame that differs from the one before is presented.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/animation/tween.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw {
namespace {

// Time stands still while a frame runs and moves only when the loop sleeps.
class SimulatedClock : public FrameClock {
 public:
  double Now() override { return now; }
  void SleepUntil(double seconds) override {
    if (seconds > now) now = seconds;
  }
  double now = 100;
};

class FramePacing : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto owned = std::make_unique<SdlBackend>(SdlOptions{320, 180, false, false, &clock});
    backend = owned.get();
    engine = std::make_unique<Engine>(EngineOptions{}, std::move(owned));
    GameObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->referenceResolution = {320, 180};
    box = engine->CreateObject("Box", canvas);
    box->AddComponent<RectTransform>()->sizeDelta = {40, 40};
    box->AddComponent<Image>()->color = {1, 0, 0, 1};
    engine->RunFrames(2);  // the first frames are drawn
  }
  void TearDown() override {
    engine.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }

  // Presents during `frames` frames, and checks that they took a refresh each.
  std::uint64_t PresentsDuring(int frames) {
    std::uint64_t before = backend->framesPresented();
    double start = clock.now;
    engine->RunFrames(frames);
    EXPECT_NEAR(clock.now - start, frames * backend->refreshSeconds(), 1e-6) << "one refresh a frame";
    return backend->framesPresented() - before;
  }

  SimulatedClock clock;
  SdlBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;
  GameObject* box = nullptr;
};

TEST_F(FramePacing, AStillSceneIsNotPresentedAgain) {
  EXPECT_GE(backend->framesPresented(), 1u);
  EXPECT_EQ(PresentsDuring(120), 0u);
}

TEST_F(FramePacing, AMovingSceneIsPresentedOncePerRefreshUntilItStops) {
  Tween::MoveLocal(box, {100, 0, 0}, 0.5f);
  EXPECT_EQ(PresentsDuring(20), 20u);
  engine->RunSeconds(1);  // the move has ended
  EXPECT_EQ(PresentsDuring(60), 0u);
}

TEST_F(FramePacing, AnUncoveredWindowIsPresentedAgain) {
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&exposed);
  EXPECT_EQ(PresentsDuring(10), 1u);
}

TEST(FramePacer, ARefreshThatCannotBeReadIsSixtyHertzAndAStallRestartsTheBeat) {
  SimulatedClock clock;
  FramePacer pacer(clock, 0);
  EXPECT_NEAR(pacer.NextFrame(), 1 / 60.0, 1e-9) << "the first frame";
  clock.now += 0.5;  // a stalled frame
  EXPECT_DOUBLE_EQ(pacer.NextFrame(), FramePacer::kLongestFrame);
  double afterStall = clock.now;
  pacer.NextFrame();
  EXPECT_NEAR(clock.now - afterStall, 1 / 60.0, 1e-9) << "the next refresh counts from the stall, not before it";
}

}  // namespace
}  // namespace pw
