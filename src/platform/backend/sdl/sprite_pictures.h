#pragma once
// The picture of any sprite at a given pixel size: emoji from the colour font, procedural
// shapes from their rasterizers, silhouettes from the alpha of the sprite they name, counts
// from copies of it, textures from their own pixels.
#include <set>
#include <string>

#include "platform/backend/sdl/emoji.h"
#include "platform/graphics/procedural_shapes.h"
#include "platform/graphics/sprite.h"

namespace pw {

class SpritePictures {
 public:
  // The picture filling width x height pixels. An emoji sits in its sprite's box with its
  // aspect kept, centred, and the box stretches to the picture; a shape is rendered to fill
  // it (lengthScale as in RenderShape). Throws std::invalid_argument or std::runtime_error.
  RgbaImage Render(const Sprite& sprite, int width, int height, float lengthScale);

  // The font keeps every emoji it renders (twice: SDL_ttf keeps its glyph too), while their
  // textures are cached anyway: a fresh font is opened (a fraction of a millisecond) once
  // this many different emoji have been rendered, so what it keeps stays within them.
  static constexpr size_t kEmojiPerFont = 4;

 private:
  const RgbaImage& Emoji(const std::string& codePoints);

  EmojiFont emoji_;
  std::set<std::string, std::less<>> emojiRendered_;  // by the font open now
};

}  // namespace pw
