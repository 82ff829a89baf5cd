#pragma once
// The picture of any sprite at a given pixel size: emoji from the colour font, procedural
// shapes from their rasterizers, silhouettes from the alpha of the sprite they name.
#include "platform/backend/sdl/emoji.h"
#include "platform/procedural_shapes.h"
#include "platform/sprite.h"

namespace pw {

class SpritePictures {
 public:
  // The picture in width x height pixels; lengthScale as in RenderShape (emoji fit the box
  // with their aspect kept, centred). Throws std::invalid_argument or std::runtime_error.
  RgbaImage Render(const Sprite& sprite, int width, int height, float lengthScale);

 private:
  EmojiFont emoji_;
};

}  // namespace pw
