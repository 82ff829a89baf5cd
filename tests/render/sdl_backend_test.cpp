// The window backend on SDL's dummy video driver (no display needed): events become the
// engine's pointer and keys in screen pixels with y up.
#include "platform/backend/sdl/sdl_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/input.h"

namespace pw {
namespace {

// Sends made-up SDL events through a real backend and checks what the engine's Input reports. Feed
// puts events on SDL's queue, PollEvents turns them into pointer and key state, and BeginFrame
// starts the frame in which that state is read. The same Input serves a whole test, so a release
// in one Feed answers the press in an earlier one. Positions go in with y down, in pixels for the
// mouse and as fractions of the window for fingers, and come out in pixels with y up.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both drivers are set before the backend is made, because SDL reads these variables when it
    // starts video and audio.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = std::make_unique<SdlBackend>(SdlOptions{640, 480, false, false});
  }
  void TearDown() override {
    backend.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }

  // Pushes events, lets the backend read them and starts the frame.
  bool Feed(std::initializer_list<SDL_Event> events) {
    // Copies each event, since SDL_PushEvent takes a pointer to a non-const event and the list's
    // elements are const.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    bool open = backend->PollEvents(input);
    input.BeginFrame();
    return open;
  }

  // Device 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks the events SDL makes from
  // touches.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // x and y run from 0 to 1 across the window. The default id makes calls that leave it out the
  // same finger.
  static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Sets the scancode alone and leaves the key code zero, so the backend has to map keys by
  // scancode.
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
  }

  std::unique_ptr<SdlBackend> backend;
  Input input;
};

TEST_F(SdlBackendTest, ScreenIsTheDrawableAndDpiFallsBack) {
  EXPECT_FALSE(backend->headless());
  EXPECT_EQ(backend->screenWidth(), 640);
  EXPECT_EQ(backend->screenHeight(), 480);
  EXPECT_FLOAT_EQ(backend->dpi(), 160) << "the dummy display reports no density";
  // The first call has no earlier frame to measure from and must still give a time above zero.
  double first = backend->FrameSeconds();
  EXPECT_GT(first, 0);
  EXPECT_LE(backend->FrameSeconds(), 0.1);
}

TEST_F(SdlBackendTest, MouseBecomesThePointerWithYUp) {
  ASSERT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 30)}));
  EXPECT_TRUE(input.GetMouseButtonDown());
  // The window is 480 high, so 30 from the top becomes 480 - 30 = 450 from the bottom.
  EXPECT_EQ(input.mousePosition(), (Vec2{100, 450}));
  ASSERT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONUP, 120, 60)}));
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_EQ(input.mousePosition(), (Vec2{120, 420}));
}

TEST_F(SdlBackendTest, FirstFingerDrivesThePointerAndTouchMouseEventsAreIgnored) {
  ASSERT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)}));
  EXPECT_FALSE(input.GetMouseButton()) << "a mouse event made from a touch";
  // The touch's mouse event comes last, so if it were heeded the pointer would end at (5, 475) and
  // not at the finger: 0.25 * 640 = 160 and 480 - 0.25 * 480 = 360.
  ASSERT_TRUE(Feed({Finger(SDL_FINGERDOWN, 0.25f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)}));
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_EQ(input.mousePosition(), (Vec2{160, 360}));
  // A second finger does not move the pointer; the first one does.
  ASSERT_TRUE(Feed({Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 8), Finger(SDL_FINGERMOTION, 0.5f, 0.5f)}));
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_EQ(input.mousePosition(), (Vec2{320, 240}));
  // Lifting the finger carries a position too: y moves to 480 - 0.75 * 480 = 120 in the frame of
  // the release.
  ASSERT_TRUE(Feed({Finger(SDL_FINGERUP, 0.5f, 0.75f)}));
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_EQ(input.mousePosition(), (Vec2{320, 120}));
}

TEST_F(SdlBackendTest, KeysMapToTheEngineAndClosingEndsTheLoop) {
  ASSERT_TRUE(Feed({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)}));
  // The back key is asked for as Escape and, below, the Escape key as Back: each must answer to
  // the other's name.
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  ASSERT_TRUE(Feed({KeyEvent(SDL_KEYUP, SDL_SCANCODE_AC_BACK)}));
  EXPECT_TRUE(input.GetKeyUp(Key::Escape));
  ASSERT_TRUE(Feed({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)}));
  EXPECT_TRUE(input.GetKeyDown(Key::Back));
  // F11 is a key of its own and turns fullscreen on and off.
  SDL_Window* window = nullptr;
  // Finds the backend's window by trying ids, which SDL hands out counting up; earlier tests in
  // the same process may have used the first ones.
  for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Feed({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11)}));
  EXPECT_TRUE(input.GetKeyDown(Key::F11));
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Release and new press arrive in one Feed, and fullscreen must end up off: a press switches it
  // and a release does not.
  ASSERT_TRUE(Feed({KeyEvent(SDL_KEYUP, SDL_SCANCODE_F11), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11)}));
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(Feed({quit}));
}

TEST_F(SdlBackendTest, AMutedBackendHasNoSoundOutputAndGoesToTheBackgroundAndBack) {
  EXPECT_NE(backend->audio(), nullptr);
  // Without this, the assignment would build the second backend while the first was still alive.
  backend.reset();
  backend = std::make_unique<SdlBackend>(SdlOptions{.width = 640, .height = 480, .vsync = false, .mute = true});
  // A muted backend reports its missing output as null, so code using audio() has to allow for
  // that.
  EXPECT_EQ(backend->audio(), nullptr);
  SDL_Event away{}, back{};
  away.type = SDL_APP_WILLENTERBACKGROUND;
  back.type = SDL_APP_DIDENTERFOREGROUND;
  // Both events are read in one poll, and neither may end the loop as quitting does.
  EXPECT_TRUE(Feed({away, back}));
}

}  // namespace
}  // namespace pw
