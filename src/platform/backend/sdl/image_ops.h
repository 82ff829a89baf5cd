#pragma once
// Pixel operations on pictures: filtered scaling, rotation and tinting, for rendering
// pictures as they are drawn.
#include "platform/core/math.h"
#include "platform/graphics/procedural_shapes.h"

namespace pw {

// Where a source picture lands in a destination: a rectangle in destination pixels (x, y
// from the top left), which may be stretched in either direction.
struct Placement {
  float x = 0, y = 0, width = 0, height = 0;
};

// A width x height picture with the source spread over `placement`, the rest transparent.
// Filters in premultiplied alpha with a tent as wide as the scale needs on each axis, so
// shrinking averages every source pixel and edges gain no dark fringe.
RgbaImage Resample(const RgbaImage& source, int width, int height, Placement placement);

// The picture turned clockwise (as seen, rows running down) by `degrees` about its centre,
// bilinearly filtered, in a picture just large enough to hold it with its centre at the
// new picture's centre.
RgbaImage Rotate(const RgbaImage& source, float degrees);

// The picture mirrored left to right and/or upside down.
RgbaImage Flip(const RgbaImage& source, bool horizontal, bool vertical);

// The part of the picture of width x height pixels from (x, y), which must lie inside it.
RgbaImage Crop(const RgbaImage& source, int x, int y, int width, int height);

// The picture multiplied by a colour (alpha included).
RgbaImage Tint(const RgbaImage& source, Color color);

}  // namespace pw
