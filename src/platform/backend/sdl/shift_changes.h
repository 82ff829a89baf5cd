#pragma once
// Where a picture moved by one whole pixel looks different from where it was: the pixels at
// which it differs from itself shifted by one row or one column. A picture that steps a
// pixel at a time (a slow float) changes only there, so only there is drawn again: for a
// flat shape that is its outline, not its whole rectangle.
#include <vector>

#include <SDL2/SDL.h>

#include "platform/graphics/procedural_shapes.h"

namespace pw {

struct ShiftChanges {
  int width = 0, height = 0;  // of the picture
  // In picture pixels, from the top left of the higher (left) of the two places: after a
  // move down or up by a row (covering height + 1 rows), and left or right by a column.
  std::vector<SDL_Rect> byRow, byColumn;
};

// Square tiles of this many pixels are the unit of change: finer costs more parts to draw.
inline constexpr int kShiftTile = 16;

ShiftChanges FindShiftChanges(const RgbaImage& image);

}  // namespace pw
