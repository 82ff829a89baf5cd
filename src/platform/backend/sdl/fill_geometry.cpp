/*
 * Computes which part of the unit square a partly filled image shows. FillPolygon writes linear
 * fills directly as rectangles; for radial fills it picks a centre, a start angle and a signed
 * sweep, and Wedge joins the two bounding rays, ended by ExitPoint, with the corners between them.
 * Angles are in degrees, counterclockwise from the positive x axis with y up.
 */
#include "platform/backend/sdl/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

Vec2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

// Where the ray from `c` (inside or on the unit square) leaves the square.
Vec2 ExitPoint(Vec2 c, Vec2 d) {
  constexpr float kEps = 1e-6f;
  // The nearest side that the ray heads towards decides t; a component within kEps of zero is
  // skipped, as it would divide by almost nothing. From (0.5, 0.5) along (1, 0) only the right
  // side counts: t = 0.5, exit (1, 0.5).
  float t = 1e30f;
  if (d.x > kEps) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -kEps) t = std::min(t, -c.x / d.x);
  if (d.y > kEps) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -kEps) t = std::min(t, -c.y / d.y);
  Vec2 p = c + d * t;
  return {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
}

// The part of the square swept from angle `start` by `sweep` degrees (negative: clockwise)
// around `c`.
std::vector<Vec2> Wedge(Vec2 c, float start, float sweep) {
  std::vector<Vec2> out{c, ExitPoint(c, Direction(start))};
  float dir = sweep < 0 ? -1.f : 1.f, extent = std::fabs(sweep);
  struct Corner {
    float along;
    Vec2 p;
  };
  std::vector<Corner> corners;
  for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    Vec2 d = p - c;
    // A Radial90 centre is itself a corner and has no direction from itself.
    if (d.Magnitude() < 1e-6f) continue;
    float angle = std::atan2(d.y, d.x) / kDegToRad;
    // Distance along the sweep, so that one comparison serves both directions. Clockwise from -90,
    // the corner at 135 degrees gives (135 + 90) * -1 = -225, which becomes 135.
    float along = std::fmod((angle - start) * dir, 360.f);
    if (along < 0) along += 360;
    // Corners on a bounding ray are left out because ExitPoint already supplies them.
    if (along > 1e-3f && along < extent - 1e-3f) corners.push_back({along, p});
  }
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
  for (const Corner& k : corners) out.push_back(k.p);
  out.push_back(ExitPoint(c, Direction(start + sweep)));
  return out;
}

}  // namespace

std::vector<Vec2> FillPolygon(FillMethod method, int origin, float amount, bool clockwise) {
  float a = std::clamp(amount, 0.f, 1.f);
  if (a <= 0) return {};
  // Keeps the table lookups below in range; linear fills use only the parity.
  int o = std::clamp(origin, 0, 3);
  switch (method) {
    case FillMethod::Horizontal:
      if (o % 2 == 0) return {{0, 0}, {a, 0}, {a, 1}, {0, 1}};
      return {{1 - a, 0}, {1, 0}, {1, 1}, {1 - a, 1}};
    case FillMethod::Vertical:
      if (o % 2 == 0) return {{0, 0}, {1, 0}, {1, a}, {0, a}};
      return {{0, 1 - a}, {1, 1 - a}, {1, 1}, {0, 1}};
    case FillMethod::Radial90: {
      static constexpr Vec2 kCorner[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kMiddle[] = {45, -45, -135, 135};  // the inside of the square
      // Starts on one side of the quadrant and sweeps across its middle. Lower-left corner,
      // clockwise, amount 0.5: start 90, sweep -45, giving the triangle (0, 0), (0, 1), (1, 1).
      float start = kMiddle[o] + (clockwise ? 45.f : -45.f);
      return Wedge(kCorner[o], start, (clockwise ? -90.f : 90.f) * a);
    }
    case FillMethod::Radial180: {
      static constexpr Vec2 kEdge[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kMiddle[] = {90, 0, -90, 180};
      float start = kMiddle[o] + (clockwise ? 90.f : -90.f);
      return Wedge(kEdge[o], start, (clockwise ? -180.f : 180.f) * a);
    }
    case FillMethod::Radial360: {
      static constexpr float kStart[] = {-90, 0, 90, 180};
      return Wedge({0.5f, 0.5f}, kStart[o], (clockwise ? -360.f : 360.f) * a);
    }
  }
  return {};
}

}  // namespace pw
