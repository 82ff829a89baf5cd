#pragma once
// The visible part of a filled image (horizontal, vertical and radial fills), as a polygon
// in the image's normalised rectangle: (0, 0) the lower-left corner, (1, 1) the upper right.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui.h"

namespace pw {

// The polygon is star-shaped around its first point, so that it draws as a triangle fan
// from there; empty when nothing shows. Radial fills measure angles in the normalised
// rectangle. Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 the
// corner 0 lower left, 1 upper left, 2 upper right, 3 lower right; radial 180 the edge
// 0 bottom, 1 left, 2 top, 3 right; radial 360 the start 0 bottom, 1 right, 2 top, 3 left.
std::vector<Vec2> FillPolygon(FillMethod method, int origin, float amount, bool clockwise);

}  // namespace pw
