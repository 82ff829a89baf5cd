/*
 * Serves an engine that runs without a window: nothing is drawn until a screenshot is asked for,
 * URLs are only logged, and files are read from disk. Failures come back as false or an empty
 * optional.
 */
#include "platform/backend/headless/headless_backend.h"

#include <fstream>
#include <sstream>

#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/picture_decoder.h"
#include "platform/core/log.h"

namespace pw {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(options) {}
// Defined here, where OffscreenRenderer is a complete type, because unique_ptr needs that to
// delete it.
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Screenshot(Engine& engine, const std::string& png) {
  try {
    // Later screenshots reuse the renderer. If its constructor throws, renderer_ stays null and
    // the next call tries again.
    if (!renderer_) renderer_ = std::make_unique<OffscreenRenderer>(options_.width, options_.height);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("screenshot: ") + e.what());
    return false;
  }
  renderer_->Draw(engine);
  return renderer_->SavePng(png);
}

void HeadlessBackend::OpenURL(const std::string& url) {
  // Nothing is launched without a window; the request is logged.
  Debug::Log("Open URL: " + url);
}

std::optional<std::string> HeadlessBackend::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

bool HeadlessBackend::DecodePicture(std::string_view bytes, RgbaImage& out, std::string& error) {
  return DecodePictureBytes(bytes, out, error);
}

}  // namespace pw
