#pragma once
// Internal to the physics files: collider outlines placed into a body's frame as Box2D shapes.
// Box2D aborts on degenerate polygons, so every shape is checked here before it reaches it.
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/collider2d.h"
#include "platform/core/math.h"

namespace pw {

// A collider's shape in a body's frame.
struct ShapeGeometry {
  ShapeGeometry() {
    for (b2Vec2& p : placed) p.SetZero();
    for (b2Vec2& p : points) p.SetZero();
  }
  bool circle = false;
  b2Vec2 center{0, 0};  // circle
  float radius = 0;     // circle
  // Polygon: the outline's points as placed (in outline order, for change checks) and their
  // convex hull (counter-clockwise, what the fixture is made of).
  int placedCount = 0;
  b2Vec2 placed[b2_maxPolygonVertices];
  int count = 0;
  b2Vec2 points[b2_maxPolygonVertices];
};

// Places a valid outline by `toFrame`; false when the result is unusable (zero area or radius,
// not finite).
bool PlaceOutline(const ColliderOutline& outline, const Affine& toFrame, ShapeGeometry& out);
// Equal up to rounding noise.
bool SameGeometry(const ShapeGeometry& a, const ShapeGeometry& b);
bool GeometryContains(const ShapeGeometry& g, b2Vec2 p);
// The box around an outline placed by `toWorld`; zero-sized at the origin of `toWorld` when
// the outline is invalid.
Bounds2D OutlineBounds(const ColliderOutline& outline, const Affine& toWorld);

// A Box2D shape made from a geometry.
class GeometryShape {
 public:
  explicit GeometryShape(const ShapeGeometry& g);
  const b2Shape& shape() const;

 private:
  bool circle_;
  b2CircleShape circleShape_;
  b2PolygonShape polygonShape_;
};

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec2(b2Vec2 v) { return {v.x, v.y}; }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace pw
