/*
 * Turns a collider's local outline into geometry for Box2D and answers questions about it.
 * PlaceOutline stores both the placed points and their convex hull. SameGeometry compares the
 * placed points, while GeometryContains and GeometryShape use the hull and so need a geometry that
 * PlaceOutline accepted. OutlineBounds works straight from the outline, without a hull.
 */
#include "platform/physics/internal/physics_geometry.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// Smaller polygons than this would trip Box2D's own area check.
constexpr float kMinArea = 1e-5f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are collinear.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull (counter-clockwise, no collinear points) of points welded at Box2D's linear slop.
int ConvexHull(const b2Vec2* in, int n, b2Vec2* out) {
  b2Vec2 pts[b2_maxPolygonVertices];
  int m = 0;
  for (int i = 0; i < n && m < b2_maxPolygonVertices; ++i) {  // never more than pts holds
    bool near = false;
    // Compares with the points already kept, so the first of a cluster survives and a repeated
    // corner adds nothing.
    for (int j = 0; j < m && !near; ++j) near = b2DistanceSquared(in[i], pts[j]) < b2_linearSlop * b2_linearSlop;
    if (!near) pts[m++] = in[i];
  }
  if (m < 3) return 0;
  std::sort(pts, pts + m, [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  b2Vec2 hull[2 * b2_maxPolygonVertices];
  int k = 0;
  for (int i = 0; i < m; ++i) {  // lower chain
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Starts at m - 2 because the rightmost point already ends the lower chain; `lower` keeps that
  // point from being popped.
  for (int i = m - 2, lower = k + 1; i >= 0; --i) {  // upper chain
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  int count = k - 1;  // the last point repeats the first
  // Collinear input ends here: both chains shrink to the two end points, giving a count of 2.
  if (count < 3) return 0;
  std::copy(hull, hull + count, out);
  return count;
}

float Area(const b2Vec2* p, int n) {
  float twice = 0;
  for (int i = 1; i + 1 < n; ++i) twice += Cross(p[0], p[i], p[i + 1]);
  return twice / 2;
}

Vec2 Place(const Affine& m, Vec2 p) { return m.Apply(Vec3(p)).xy(); }

bool Near(b2Vec2 a, b2Vec2 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace

bool PlaceOutline(const ColliderOutline& outline, const Affine& toFrame, ShapeGeometry& out) {
  out = ShapeGeometry{};
  switch (outline.kind) {
    case ColliderOutline::Kind::Invalid:
      return false;
    case ColliderOutline::Kind::Circle: {
      Vec2 scale = toFrame.Scale();
      out.circle = true;
      out.center = ToB2(Place(toFrame, outline.center));
      out.radius = outline.radius * std::max(scale.x, scale.y);
      return out.center.IsValid() && std::isfinite(out.radius) && out.radius > 0;
    }
    case ColliderOutline::Kind::Polygon: {
      out.placedCount = std::min(outline.count, b2_maxPolygonVertices);
      for (int i = 0; i < out.placedCount; ++i) {
        Vec2 p = Place(toFrame, outline.points[i]);
        if (!IsFinite(p)) return false;
        out.placed[i] = ToB2(p);
      }
      // Hulling after placement keeps the order counter-clockwise even when a negative scale
      // mirrors the points, which GeometryContains relies on.
      out.count = ConvexHull(out.placed, out.placedCount, out.points);
      return out.count >= 3 && Area(out.points, out.count) > kMinArea;
    }
  }
  return false;
}

bool SameGeometry(const ShapeGeometry& a, const ShapeGeometry& b) {
  if (a.circle != b.circle || a.placedCount != b.placedCount) return false;
  float extent = 0;
  auto grow = [&extent](b2Vec2 v) { extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)}); };
  grow(a.center);
  extent = std::max(extent, a.radius);
  for (int i = 0; i < a.placedCount; ++i) grow(a.placed[i]);
  // Grows with the largest coordinate or radius in a, so rounding far from the origin is not taken
  // for a change: an extent of 99 allows 0.001.
  float tolerance = 1e-5f * (1 + extent);
  if (!Near(a.center, b.center, tolerance) || std::fabs(a.radius - b.radius) > tolerance) return false;
  for (int i = 0; i < a.placedCount; ++i)
    if (!Near(a.placed[i], b.placed[i], tolerance)) return false;
  return true;
}

bool GeometryContains(const ShapeGeometry& g, b2Vec2 p) {
  if (g.circle) return b2DistanceSquared(p, g.center) <= g.radius * g.radius;
  // In a counter-clockwise hull an inside point is never right of an edge; one exactly on an edge
  // gives 0 and counts as contained.
  for (int i = 0; i < g.count; ++i)
    if (Cross(g.points[i], g.points[(i + 1) % g.count], p) < 0) return false;
  return g.count >= 3;
}

Bounds2D OutlineBounds(const ColliderOutline& outline, const Affine& toWorld) {
  Vec2 origin{toWorld.tx, toWorld.ty};
  if (outline.kind == ColliderOutline::Kind::Circle) {
    Vec2 scale = toWorld.Scale();
    float r = std::fabs(outline.radius) * std::max(scale.x, scale.y);
    Vec2 c = Place(toWorld, outline.center);
    return {c - Vec2{r, r}, c + Vec2{r, r}};
  }
  // Without a usable shape the box shrinks to the transform's position.
  if (outline.kind != ColliderOutline::Kind::Polygon || outline.count == 0) return {origin, origin};
  Vec2 first = Place(toWorld, outline.points[0]);
  Bounds2D b{first, first};
  for (int i = 1; i < outline.count; ++i) {
    Vec2 p = Place(toWorld, outline.points[i]);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

GeometryShape::GeometryShape(const ShapeGeometry& g) : circle_(g.circle) {
  if (circle_) {
    circleShape_.m_p = g.center;
    circleShape_.m_radius = g.radius;
  } else {
    polygonShape_.Set(g.points, g.count);
  }
}

const b2Shape& GeometryShape::shape() const {
  if (circle_) return circleShape_;
  return polygonShape_;
}

}  // namespace pw
