#pragma once
// Emoji pictures from the colour emoji font (Noto Color Emoji), rendered at its bitmap size.
#include <map>
#include <string>
#include <string_view>

#include "platform/backend/sdl/sdl_handles.h"
#include "platform/graphics/procedural_shapes.h"

namespace pw {

// "1F469-200D-1F33E" as UTF-8; throws std::invalid_argument for a malformed list or a value
// that is not a Unicode scalar.
std::string CodePointsToUtf8(std::string_view codePoints);

class EmojiFont {
 public:
  // The font's one bitmap strike: rendered at another size it would be scaled anyway.
  static constexpr int kBitmapSize = 109;

  // The emoji of the code points at the font's size (about 136 x 128), kept for later
  // calls. Throws std::runtime_error when the font or the glyphs cannot be rendered.
  const RgbaImage& Render(std::string_view codePoints);

 private:
  FontPtr font_;
  bool triedOpen_ = false;
  std::map<std::string, RgbaImage, std::less<>> rendered_;
};

}  // namespace pw
