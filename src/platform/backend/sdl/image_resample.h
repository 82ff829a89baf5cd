#pragma once
// Filtered scaling of pictures, for rendering them at the size they are drawn at.
#include "platform/procedural_shapes.h"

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

}  // namespace pw
