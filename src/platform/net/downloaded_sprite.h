#pragma once
// A sprite made from the picture a web request downloaded (PNG or JPEG), decoded by the
// backend with its pixel size capped before decoding.
#include <memory>
#include <string>

#include "platform/graphics/sprite.h"

namespace pw {

class WebRequest;

// The whole picture as a sprite (pivot in the middle, 100 pixels per unit), or null with
// `error` saying why: the request's own error, or a body that is no picture we take.
std::shared_ptr<const Sprite> SpriteFromDownload(const WebRequest& request, std::string& error);

}  // namespace pw
