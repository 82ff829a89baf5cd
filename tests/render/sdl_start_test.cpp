// What the window's start leaves for later or leaves out: the sound device opens in the
// frame after the first one shown (or when a sound needs it sooner), and the environment
// SDL started in is given back unchanged.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend/sdl/deferred_audio.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/video_start.h"
#include "platform/core/engine.h"

namespace pw {
namespace {

class SdlStart : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
  static bool SoundOpen() { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }
};

TEST_F(SdlStart, TheSoundDeviceOpensInTheFrameAfterTheFirstOneShown) {
  auto owned = std::make_unique<SdlBackend>(SdlOptions{320, 180, false, false});
  SdlBackend* backend = owned.get();
  EXPECT_FALSE(SoundOpen());
  EXPECT_NE(backend->audio(), nullptr) << "the engine is given the output it will keep";
  Engine engine(EngineOptions{}, std::move(owned));
  engine.Tick();
  ASSERT_EQ(backend->framesPresented(), 1u);
  EXPECT_FALSE(SoundOpen()) << "the first frame is shown without waiting for sound";
  engine.Tick();
  EXPECT_TRUE(SoundOpen());
}

TEST_F(SdlStart, ASoundAskedForBeforeTheFirstFrameOpensTheDeviceThen) {
  DeferredAudio audio([](const std::string&) { return std::nullopt; });
  EXPECT_EQ(audio.opened(), nullptr);
  EXPECT_FALSE(SoundOpen());
  AudioSource source;
  audio.SetLevel(source, 0.5f);
  EXPECT_NE(audio.opened(), nullptr);
  EXPECT_TRUE(SoundOpen());
  EXPECT_EQ(audio.Open(), audio.opened()) << "opened once";
}

TEST_F(SdlStart, TheEnvironmentIsGivenBackAsItWas) {
  setenv("XCOMPOSEFILE", "/home/someone/.XCompose", 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("XDG_RUNTIME_DIR");
  ASSERT_EQ(StartVideo(), 0) << SDL_GetError();
  SDL_Quit();
  ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
  EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/home/someone/.XCompose");
  EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
  unsetenv("XCOMPOSEFILE");
}

}  // namespace
}  // namespace pw
