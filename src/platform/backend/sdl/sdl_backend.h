#pragma once
// The backend of a person at the screen: an SDL window (resizable, high-dpi, fullscreen on
// F11), a hardware renderer with a software fallback, mouse and touch input, sound. Frames
// come at the display's refresh; one that looks like the frame before is neither drawn nor
// presented. The sound device opens in the frame after the first one shown.
#include <cstdint>
#include <memory>

#include "platform/core/backend.h"
#include "platform/backend/sdl/frame_pacer.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/core/math.h"

namespace pw {

class DeferredAudio;
class SceneRenderer;

struct SdlOptions {
  int width = 1280, height = 720;  // the window, in window points
  bool fullscreen = false;         // desktop fullscreen
  bool vsync = true;
  FrameClock* clock = nullptr;  // null: the system's; not owned
  bool mute = false;            // no sound device at all: every sound is silent
};

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SdlOptions options = {});  // throws std::runtime_error
  ~SdlBackend() override;

  bool headless() const override { return false; }
  // The drawable size in pixels.
  int screenWidth() const override { return drawableW_; }
  int screenHeight() const override { return drawableH_; }
  float dpi() const override { return dpi_; }
  double FrameSeconds() override;
  bool PollEvents(Input& input) override;
  void Present(Engine& engine) override;
  bool Screenshot(Engine& engine, const std::string& png) override;
  AudioOutput* audio() override;
  void OpenURL(const std::string& url) override;
  std::optional<std::string> ReadFile(const std::string& path) override;
  std::uint64_t framesPresented() const { return presented_; }
  double refreshSeconds() const { return pacer_->period(); }
  bool DecodePicture(std::string_view bytes, RgbaImage& out, std::string& error) override;

 private:
  void UpdateSizes();
  void ToggleFullscreen();
  // Window points to engine screen pixels (origin bottom left, y up).
  Vec2 FromWindow(float x, float y) const;

  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<DeferredAudio> audio_;  // opened after the first frame, or sooner if asked
  int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
  float dpi_ = 160;
  SystemClock systemClock_;
  std::unique_ptr<FramePacer> pacer_;
  std::uint64_t presented_ = 0;
  bool software_ = false;  // the renderer draws into the window's surface
  bool pointerPressed_ = false;
  std::int64_t finger_ = -1;  // the finger that drives the pointer; -1: none
};

}  // namespace pw
