#pragma once
// The picture of "shape:count" sprites: n copies of one thing, laid out so a small child can
// count them at a glance. Up to ten sit in one group, in rows of up to five (as many as make
// them largest: 8 in a square picture is three, three and two); more come in groups of ten,
// two rows of five each, with a wider gap between groups, so 47 reads as four full tens and
// seven.
#include <vector>

#include "platform/graphics/procedural_shapes.h"
#include "platform/graphics/sprite.h"

namespace pw {

// The largest count a picture shows.
constexpr int kMaxCountedThings = 100;

struct CountedLayout {
  int thingSize = 0;  // the side of each thing's square, in pixels
  struct Corner {
    int x, y;  // top left, from the picture's top left
  };
  std::vector<Corner> corners;  // one per thing, group by group, row by row
};

// The count option n of a count sprite; throws std::invalid_argument unless it is a whole
// number from 0 to kMaxCountedThings.
int CountOption(const Sprite& sprite);

// Where n things go in a width x height picture: the groups arranged to make the things as
// large as they can be, centred.
CountedLayout LayOutCountedGroup(int n, int width, int height);

// A width x height picture with `thing` (thingSize square) copied to every corner.
RgbaImage PaintCountedGroup(const RgbaImage& thing, const CountedLayout& layout, int width, int height);

}  // namespace pw
