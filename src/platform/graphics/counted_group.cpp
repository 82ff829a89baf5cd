#include "platform/graphics/counted_group.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace pw {
namespace {

constexpr int kGroupSize = 10, kRowLength = 5;
constexpr float kGroupGap = 0.6f;   // between groups, in cells
constexpr float kThingShare = 0.85f;  // of its cell a thing fills; the rest keeps things apart

}  // namespace

int CountOption(const Sprite& sprite) {
  std::string text = sprite.Option("n");
  int n = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 0 || n > kMaxCountedThings)
    throw std::invalid_argument("count " + sprite.key + ": n \"" + text + "\" is not a whole number from 0 to " +
                                std::to_string(kMaxCountedThings));
  return n;
}

CountedLayout LayOutCountedGroup(int n, int width, int height) {
  CountedLayout layout;
  if (n <= 0 || width <= 0 || height <= 0) return layout;
  int groups = (n + kGroupSize - 1) / kGroupSize;
  // Tens are always two rows of five; a single group takes the rows that make its things
  // largest. Groups are arranged in the columns that make the cells largest. Ties go to the
  // longer rows and the fewer columns.
  float cell = 0;
  int rowLength = kRowLength, rowsPerGroup = kGroupSize / kRowLength, columns = 1;
  const int longest = std::min(n, kRowLength), shortest = groups == 1 ? 1 : kRowLength;
  for (int length = longest; length >= shortest; --length) {
    int rows = (std::min(n, kGroupSize) + length - 1) / length;
    for (int c = 1; c <= groups; ++c) {
      int r = (groups + c - 1) / c;
      float across = c * length + (c - 1) * kGroupGap, down = r * rows + (r - 1) * kGroupGap;
      float size = std::min(width / across, height / down);
      if (size > cell) cell = size, rowLength = length, rowsPerGroup = rows, columns = c;
    }
  }
  int groupRows = (groups + columns - 1) / columns;
  float groupWidth = (rowLength + kGroupGap) * cell, groupHeight = (rowsPerGroup + kGroupGap) * cell;
  float left = (width - (columns * groupWidth - kGroupGap * cell)) / 2;
  float top = (height - (groupRows * groupHeight - kGroupGap * cell)) / 2;
  layout.thingSize = std::max(1, static_cast<int>(cell * kThingShare));
  float inset = (cell - layout.thingSize) / 2;
  for (int i = 0; i < n; ++i) {
    int group = i / kGroupSize, place = i % kGroupSize;
    // A lone group's short last row sits in the middle (three as a triangle); a ten-frame's
    // fills from the left.
    int inRow = std::min(rowLength, n - (i - i % rowLength));
    float centring = groups == 1 ? (rowLength - inRow) * cell / 2 : 0;
    float x = left + (group % columns) * groupWidth + (place % rowLength) * cell + inset + centring;
    float y = top + (group / columns) * groupHeight + (place / rowLength) * cell + inset;
    layout.corners.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
  }
  return layout;
}

RgbaImage PaintCountedGroup(const RgbaImage& thing, const CountedLayout& layout, int width, int height) {
  RgbaImage out{std::max(width, 0), std::max(height, 0), {}};
  out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  for (const CountedLayout::Corner& corner : layout.corners)
    for (int y = 0; y < thing.height; ++y) {
      int row = corner.y + y;
      if (row < 0 || row >= out.height) continue;
      for (int x = 0; x < thing.width; ++x) {
        int column = corner.x + x;
        if (column < 0 || column >= out.width) continue;
        std::copy_n(thing.at(x, y), 4, &out.pixels[(static_cast<size_t>(row) * out.width + column) * 4]);
      }
    }
  BleedEdgeColors(out);
  return out;
}

}  // namespace pw
