#include "platform/backend/sdl/shift_changes.h"

#include <algorithm>
#include <cstring>

namespace pw {
namespace {

// Whether `count` pixels from (x0, y0) differ from those from (x1, y1) on the same rows; a
// pixel outside the picture counts as zero. Bytes are compared, so clear pixels of different
// colours count as different: that only draws a little more than needed.
bool Differ(const RgbaImage& image, int x0, int y0, int x1, int y1, int count) {
  for (int k = 0; k < count;) {
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; };
    const int a = x0 + k, b = x1 + k;
    if (!inside(a, y0) || !inside(b, y1)) {
      static const uint8_t kNone[4] = {0, 0, 0, 0};
      const uint8_t* pa = inside(a, y0) ? image.at(a, y0) : kNone;
      const uint8_t* pb = inside(b, y1) ? image.at(b, y1) : kNone;
      if (std::memcmp(pa, pb, 4) != 0) return true;
      ++k;
      continue;
    }
    // The run of pixels inside the picture on both sides, compared at once.
    const int run = std::min({count - k, image.width - a, image.width - b});
    if (std::memcmp(image.at(a, y0), image.at(b, y1), static_cast<size_t>(run) * 4) != 0) return true;
    k += run;
  }
  return false;
}

// The marked tiles of a cols x rows grid as rectangles: runs along each row of tiles, a run
// joined to the one above it when both span the same columns. Cut to width x height pixels.
std::vector<SDL_Rect> TileRects(const std::vector<bool>& marked, int cols, int rows, int width, int height) {
  std::vector<SDL_Rect> rects;
  std::vector<size_t> open;  // rects that reach the tile row above
  for (int ty = 0; ty < rows; ++ty) {
    std::vector<size_t> nowOpen;
    for (int tx = 0; tx < cols;) {
      if (!marked[static_cast<size_t>(ty) * cols + tx]) {
        ++tx;
        continue;
      }
      int start = tx;
      while (tx < cols && marked[static_cast<size_t>(ty) * cols + tx]) ++tx;
      SDL_Rect run{start * kShiftTile, ty * kShiftTile, std::min(tx * kShiftTile, width) - start * kShiftTile,
                   std::min((ty + 1) * kShiftTile, height) - ty * kShiftTile};
      bool joined = false;
      for (size_t i : open)
        if (rects[i].x == run.x && rects[i].w == run.w) {
          rects[i].h = run.y + run.h - rects[i].y;
          nowOpen.push_back(i);
          joined = true;
          break;
        }
      if (!joined) {
        nowOpen.push_back(rects.size());
        rects.push_back(run);
      }
    }
    open = std::move(nowOpen);
  }
  return rects;
}

// The tiles of a width x height area holding a pixel (x, y) that differs from (x - dx, y - dy).
std::vector<SDL_Rect> Changes(const RgbaImage& image, int width, int height, int dx, int dy) {
  int cols = (width + kShiftTile - 1) / kShiftTile, rows = (height + kShiftTile - 1) / kShiftTile;
  std::vector<bool> marked(static_cast<size_t>(cols) * rows, false);
  for (int y = 0; y < height; ++y)
    for (int tx = 0; tx < cols; ++tx) {
      size_t tile = static_cast<size_t>(y / kShiftTile) * cols + tx;
      const int x = tx * kShiftTile, count = std::min(kShiftTile, width - x);
      if (!marked[tile] && Differ(image, x, y, x - dx, y - dy, count)) marked[tile] = true;
    }
  return TileRects(marked, cols, rows, width, height);
}

}  // namespace

ShiftChanges FindShiftChanges(const RgbaImage& image) {
  ShiftChanges changes;
  if (image.empty()) return changes;
  changes.width = image.width;
  changes.height = image.height;
  changes.byRow = Changes(image, image.width, image.height + 1, 0, 1);
  changes.byColumn = Changes(image, image.width + 1, image.height, 1, 0);
  return changes;
}

}  // namespace pw
