#pragma once
// Text in Comic Neue, rendered white (the alpha carries the glyphs) so that one picture
// serves every colour: the colour is applied when drawing.
#include <string>

#include "platform/backend/sdl/sdl_handles.h"
#include "platform/graphics/procedural_shapes.h"

namespace pw {

enum class LineAlign { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
  int pixelSize = 48;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0: lines break only at '\n'
  LineAlign align = LineAlign::Center;
  bool operator==(const TextStyle&) const = default;
};

class TextRenderer {
 public:
  // White text; empty for empty text, or when the font is missing (logged once).
  RgbaImage Render(const std::string& text, const TextStyle& style);

 private:
  TTF_Font* Font(bool bold);
  FontPtr fonts_[2];
  bool tried_[2] = {false, false};
};

}  // namespace pw
