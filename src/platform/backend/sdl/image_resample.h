#pragma once
// Filtered scaling of pictures, for rendering them at the size they are drawn at.
#include "platform/procedural_shapes.h"

namespace pw {

// The source scaled to fit a width x height picture with its aspect kept, centred, the rest
// transparent. Filters in premultiplied alpha (a tent as wide as the scale needs), so
// shrinking averages every source pixel and edges gain no dark fringe.
RgbaImage ResampleFit(const RgbaImage& source, int width, int height);

}  // namespace pw
