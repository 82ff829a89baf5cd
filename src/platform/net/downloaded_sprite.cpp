/*
 * Turns a finished web request into a sprite: the request's error is passed on, or its body is
 * decoded and the pixels move into a new texture sprite.
 */
#include "platform/net/downloaded_sprite.h"

#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/graphics/procedural_shapes.h"
#include "platform/net/web_request.h"

namespace pw {

// Call only once the request is done, since its thread writes error and text until then.
std::shared_ptr<const Sprite> SpriteFromDownload(const WebRequest& request, std::string& error) {
  error = request.error();
  if (!error.empty()) return nullptr;
  RgbaImage image;
  if (!Engine::Get().backend().DecodePicture(request.text(), image, error)) {
    error = request.url() + ": " + error;
    return nullptr;
  }
  return Sprite::FromTexture(std::move(image));
}

}  // namespace pw
