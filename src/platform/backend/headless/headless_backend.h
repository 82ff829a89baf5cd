#pragma once
// The backend of tests and scripted play: simulated time in fixed 1/60 s frames, a screen of
// the configured size and density, injected input, and screenshots rendered offscreen.
#include <memory>

#include "platform/core/backend.h"

namespace pw {

class OffscreenRenderer;

struct HeadlessOptions {
  int width = 1920;
  int height = 1080;
  float dpi = 160;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessOptions options = {});
  ~HeadlessBackend() override;
  bool headless() const override { return true; }
  int screenWidth() const override { return options_.width; }
  int screenHeight() const override { return options_.height; }
  float dpi() const override { return options_.dpi; }
  double FrameSeconds() override { return 1.0 / 60.0; }
  bool PollEvents(Input&) override { return true; }
  void Present(Engine&) override {}
  bool Screenshot(Engine& engine, const std::string& png) override;
  void OpenURL(const std::string& url) override;
  std::optional<std::string> ReadFile(const std::string& path) override;
  bool DecodePicture(std::string_view bytes, RgbaImage& out, std::string& error) override;

 private:
  HeadlessOptions options_;
  std::unique_ptr<OffscreenRenderer> renderer_;  // made at the first screenshot, keeps its pictures
};

}  // namespace pw
