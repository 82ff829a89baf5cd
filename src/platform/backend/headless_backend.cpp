#include "platform/backend/headless_backend.h"

#include "platform/backend/sdl/offscreen.h"
#include "platform/log.h"

namespace pw {

bool HeadlessBackend::Screenshot(Engine& engine, const std::filesystem::path& png) {
  return RenderToPng(engine, options_.width, options_.height, png);
}

void HeadlessBackend::OpenURL(const std::string& url) {
  // Nothing is launched without a window; the request is kept and logged.
  lastUrl_ = url;
  Debug::Log("Open URL: " + url);
}

}  // namespace pw
