#pragma once
// A polygon as rows of whole pixels: a pixel belongs to it when its centre lies inside (the
// even-odd rule, so a simple polygon covers each pixel once whichever way it is cut). What a
// polygon covers depends on its points alone, not on the part of the target drawn, so a part
// drawn again meets the pixels around it exactly.
#include <vector>

#include <SDL2/SDL.h>

namespace pw {

struct RowSpan {
  int y = 0, x0 = 0, x1 = 0;  // the pixels x0 .. x1 - 1 of row y
};

// The spans of the polygon within `within`, row by row, left to right.
void PolygonSpans(const std::vector<SDL_FPoint>& points, const SDL_Rect& within, std::vector<RowSpan>& out);

// Where two polygons cover different pixels, as bands of `band` rows each spanning the
// changed columns of its rows, grown by `margin` pixels on every side.
void ChangedBands(const std::vector<SDL_FPoint>& a, const std::vector<SDL_FPoint>& b, int band, int margin,
                  std::vector<SDL_Rect>& parts);

}  // namespace pw
