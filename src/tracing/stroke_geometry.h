#pragma once
// Where a stroke object lies in the world: the ends of a straight stroke as the linear fill
// rule reads them, and the route a finger takes along any stroke.
#include <vector>

#include "platform/core/math.h"

namespace pw::game {

namespace Quillory {
class Path;
}

struct LinearEnds {
  Vec2 start, end;
};
// From the stroke object's rotation, `offset`, `type`, rectangle and world scale; `flip` swaps.
LinearEnds LinearEndsOf(const Quillory::Path& path);

// How far a world point lies from the stroke: from a straight stroke's segment, from an arc's
// ring (its distance from the centre against the radius), from a dot.
float DistanceFromStroke(const Quillory::Path& path, Vec2 world);

// World points from the stroke's first point to its end, close enough together that a finger
// moved through them stays on the stroke.
std::vector<Vec2> StrokeRoute(const Quillory::Path& path);

}  // namespace pw::game
