/*
 * Runs the game's window through SDL. The constructor starts video, then makes the window, the
 * renderer, the scene renderer and the sound in that order, and the destructor takes them down in
 * reverse. PollEvents turns SDL events into pointer and key state for Input and keeps sizes, dpi
 * and scene in step with the window. Present lets the scene renderer draw the engine and returns
 * without presenting when it reports nothing new. The window and drawable sizes are shared:
 * UpdateSizes refreshes them, and pointer conversion, drawing and screenshots read them.
 */
#include "platform/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/backend/sdl/deferred_audio.h"
#include "platform/backend/sdl/display_kind.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/picture_decoder.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/system_leaks.h"
#include "platform/backend/sdl/video_start.h"
#include "platform/ui/input.h"
#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

namespace pw {
namespace {

constexpr float kFallbackDpi = 160;

float DisplayDpi(SDL_Window* window) {
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return kFallbackDpi;
  // A density outside 50 to 1000 is not believed: a reported 20 becomes 160, while 96 passes
  // through.
  return ddpi >= 50 && ddpi <= 1000 ? ddpi : kFallbackDpi;
}

// Hz; 0 when the display does not say.
double DisplayRefresh(SDL_Window* window) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace

// When the window or the renderer cannot be made, what exists is undone by hand before the throw:
// the destructor does not run for an object whose constructor threw.
SdlBackend::SdlBackend(SdlOptions options) {
  // Touches come in as touches only; mouse events made from them would click twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The other direction as well: a mouse press must not also arrive as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Android's back button then arrives as the key SDL_SCANCODE_AC_BACK, which PollEvents reports
  // as Escape, instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (StartVideo() != 0) throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow("pipwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options.width, 320),
                                 std::max(options.height, 180), flags));
  if (!window_) {
    // The message is copied first, because later SDL calls may replace or clear it.
    std::string error = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("the window cannot open: " + error);
  }
  SDL_SetWindowMinimumSize(window_.get(), 320, 180);

  Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (DisplayWithoutDirectRendering()) {
    Debug::Log("the display has no direct rendering: drawing in software");
    // The window's framebuffer in shared memory, not in a texture of a software OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!renderer_) Debug::LogWarning(std::string("no hardware renderer (") + SDL_GetError() + "): drawing in software");
  }
  // Reached without a renderer in two cases: the display has no direct rendering, or the hardware
  // renderer failed. Vsync is not asked for here.
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    std::string error = SDL_GetError();
    // The window goes before SDL_Quit; left to the member's own destructor, it would be destroyed
    // after SDL had shut down.
    window_.reset();
    SDL_Quit();
    throw std::runtime_error("no renderer: " + error);
  }
  // Has to follow the renderer's creation: that loads the driver's libraries, and pinning finds
  // only libraries already loaded.
  PinGraphicsDriver();
  SDL_RendererInfo info;
  // Asked of the renderer itself, so it holds however a software renderer came about. If the query
  // fails this stays false and Present shows whole frames.
  software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  scene_ = std::make_unique<SceneRenderer>(renderer_.get());
  // Muted, audio_ stays null, so its users here test it first. The callback holds this backend's
  // address, so the audio must not outlive the backend.
  if (!options.mute) audio_ = std::make_unique<DeferredAudio>([this](const std::string& path) { return ReadFile(path); });
  dpi_ = DisplayDpi(window_.get());
  pacer_ = std::make_unique<FramePacer>(options.clock ? *options.clock : systemClock_, DisplayRefresh(window_.get()));
  UpdateSizes();
}

SdlBackend::~SdlBackend() {
  audio_.reset();
  scene_.reset();  // its textures belong to the renderer
  renderer_.reset();
  window_.reset();
  SDL_Quit();
}

void SdlBackend::UpdateSizes() {
  SDL_GetWindowSize(window_.get(), &windowW_, &windowH_);
  // If the renderer cannot tell its size, one pixel per window point is assumed; the floor of 1
  // below keeps a zero size from reaching the scene.
  if (SDL_GetRendererOutputSize(renderer_.get(), &drawableW_, &drawableH_) != 0) {
    drawableW_ = windowW_;
    drawableH_ = windowH_;
  }
  drawableW_ = std::max(drawableW_, 1);
  drawableH_ = std::max(drawableH_, 1);
}

double SdlBackend::FrameSeconds() { return pacer_->NextFrame(); }

// Scales by pixels per point on each axis, then flips y. With a 1280x720 window and a 2560x1440
// drawable both scales are 2, so the point (100, 50) becomes (200, 1440 - 100) = (200, 1340).
Vec2 SdlBackend::FromWindow(float x, float y) const {
  float sx = static_cast<float>(drawableW_) / std::max(windowW_, 1), sy = static_cast<float>(drawableH_) / std::max(windowH_, 1);
  return {x * sx, drawableH_ - y * sy};
}

void SdlBackend::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateSizes();
}

// Empties SDL's queue and returns false once the game should end; events queued behind the quit
// are still handled.
bool SdlBackend::PollEvents(Input& input) {
  // The frame after the first one shown opens the sound device (once).
  if (audio_ && presented_ > 0) audio_->Open();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSizes();
        if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) dpi_ = DisplayDpi(window_.get());
        // Whatever shows the window again may have lost what it showed.
        if (e.window.event != SDL_WINDOWEVENT_MOVED && e.window.event != SDL_WINDOWEVENT_ENTER &&
            e.window.event != SDL_WINDOWEVENT_LEAVE)
          scene_->Invalidate();
        break;
      case SDL_MOUSEMOTION:
        // While a finger drives the pointer the mouse is ignored. A move carries the last button
        // state, so a drag stays pressed.
        if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0) input.SetPointer(FromWindow(e.motion.x, e.motion.y), pointerPressed_);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
        pointerPressed_ = e.type == SDL_MOUSEBUTTONDOWN;
        input.SetPointer(FromWindow(e.button.x, e.button.y), pointerPressed_);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        // The first finger down claims the pointer. If finger 5 holds it, finger 6 fails the test
        // below and is ignored until 5 lifts and a new touch begins.
        if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = static_cast<std::int64_t>(e.tfinger.fingerId);
        if (static_cast<std::int64_t>(e.tfinger.fingerId) != finger_) break;
        // Finger positions are 0..1 of the window.
        Vec2 p{e.tfinger.x * drawableW_, drawableH_ - e.tfinger.y * drawableH_};
        bool down = e.type != SDL_FINGERUP;
        // The release is reported at its own position before the finger is let go, so the pointer
        // ends where the touch did.
        input.SetPointer(p, down);
        if (!down) finger_ = -1;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        SDL_Scancode code = e.key.keysym.scancode;
        if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) input.SetKey(Key::Escape, down);
        if (code == SDL_SCANCODE_F11) {
          input.SetKey(Key::F11, down);
          // Repeats are skipped, or holding F11 would flip the window back and forth.
          if (down && !e.key.repeat) ToggleFullscreen();
        }
        break;
      }
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The renderer's textures are lost (a lost graphics device, an Android resume).
        scene_->DropTextures();
        scene_->Invalidate();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // Null when muted or when the device has not been opened yet; then there is nothing to
        // pause.
        if (SdlAudio* device = audio_ ? audio_->opened() : nullptr) device->SetPaused(true);
        // The system may end a backgrounded app without a word: save now.
        if (PrefsStore::HasCurrent()) PrefsStore::Current().Save();
        break;
      case SDL_APP_TERMINATING:
        if (PrefsStore::HasCurrent()) PrefsStore::Current().Save();
        open = false;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (SdlAudio* device = audio_ ? audio_->opened() : nullptr) device->SetPaused(false);
        break;
      default:
        break;
    }
  }
  return open;
}

void SdlBackend::Present(Engine& engine) {
  UpdateSizes();
  // A frame that cannot be drawn (bad content, a lost device) is logged; the game goes on.
  try {
    if (!scene_->Draw(engine, drawableW_, drawableH_, SceneRenderer::Redraw::IfChanged)) return;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("drawing the frame failed: ") + e.what());
  }
  ++presented_;
  const std::vector<SDL_Rect>& parts = scene_->damage();
  // Whole frames go out through SDL_RenderPresent: on a hardware renderer, and on the software one
  // when no damaged parts are listed.
  if (!software_ || parts.empty()) {
    SDL_RenderPresent(renderer_.get());
  } else {
    // The software renderer draws into the window's surface: only the parts drawn go out.
    SDL_RenderFlush(renderer_.get());
    SDL_UpdateWindowSurfaceRects(window_.get(), parts.data(), static_cast<int>(parts.size()));
  }
}

// Draws the engine anew at the current drawable size; the window's pixels are not read back.
bool SdlBackend::Screenshot(Engine& engine, const std::string& png) {
  return RenderToPng(engine, drawableW_, drawableH_, png);
}

AudioOutput* SdlBackend::audio() { return audio_.get(); }

void SdlBackend::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning("cannot open " + url + ": " + SDL_GetError());
}

// SDL_RWops reads files on the desktop and, with relative paths, an Android package's assets.
std::optional<std::string> SdlBackend::ReadFile(const std::string& path) {
  // Reads blocks until one comes back empty, so the size need not be known: 40000 bytes arrive as
  // 16384, 16384 and 7232. An empty file gives an empty string, one that cannot be opened gives
  // nullopt.
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string text;
  char buffer[16384];
  size_t n = 0;
  while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) text.append(buffer, n);
  SDL_RWclose(rw);
  return text;
}

bool SdlBackend::DecodePicture(std::string_view bytes, RgbaImage& out, std::string& error) {
  return DecodePictureBytes(bytes, out, error);
}

}  // namespace pw
