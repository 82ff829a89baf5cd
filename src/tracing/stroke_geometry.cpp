/*
 * Turns a stroke object's placement into world-space geometry, computed afresh on each call with
 * nothing stored. Straight strokes go through LinearEndsOf, which both the distance test and the
 * route use, so the two agree on where the stroke lies. Radial strokes are measured on a circle
 * round the object's position that passes through the first number marker, and point strokes are
 * the position itself.
 */
#include "tracing/stroke_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "tracing/path.h"

namespace pw::game {

using Quillory::Path;

LinearEnds LinearEndsOf(const Path& path) {
  const GameObject& o = path.gameObject();
  float theta = (o.eulerAngles().z - path.offset) * 0.017453292f;
  Vec2 size{0, 0};
  // Without a RectTransform the size stays zero and both ends fall on the object's position.
  if (auto* rect = o.GetComponent<RectTransform>()) size = rect->size();
  Vec3 scale = o.lossyScale();
  float w = size.x * scale.x, h = size.y * scale.y;
  float hx, hy;
  // hx and hy reach from the centre to one end. A Vertical stroke 100 high with theta at 90
  // degrees gets about (0, 50), so it starts 50 below the centre and ends 50 above.
  if (path.type == Path::ShapeType::Vertical) {
    hx = std::cos(theta) * h * 0.5f;
    hy = std::sin(theta) * h * 0.5f;
  } else {
    hx = std::sin(theta) * w * 0.5f;
    hy = std::cos(theta) * w * 0.5f;
  }
  Vec3 p = o.position();
  LinearEnds ends{{p.x - hx, p.y - hy}, {p.x + hx, p.y + hy}};
  if (path.flip) std::swap(ends.start, ends.end);
  return ends;
}

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kStepsPerTurn = 72;

std::vector<Vec2> ArcRoute(const Path& path) {
  Vec2 centre = path.gameObject().position().xy();
  Vec2 from = path.firstNumber ? path.firstNumber->position().xy() : centre;
  // Without a second marker the arc ends where it starts, which the sweep below turns into a full
  // circle.
  Vec2 to = path.secondNumber ? path.secondNumber->position().xy() : from;
  Vec2 d0 = from - centre, d1 = to - centre;
  float radius = std::sqrt(Vec2::Dot(d0, d0));
  float a0 = std::atan2(d0.y, d0.x), a1 = std::atan2(d1.y, d1.x);
  const Image* ink = path.FillImage();
  bool clockwise = ink && ink->fillClockwise;
  // The loops bring the sweep above 0.01 and to at most a full turn plus 0.01. Going anticlockwise
  // from 170 to -170 degrees gives -340, which becomes 20; equal angles give a whole turn instead
  // of none.
  float sweep = clockwise ? a0 - a1 : a1 - a0;  // the turn in the fill direction
  while (sweep <= 0.01f) sweep += 2 * kPi;
  while (sweep > 2 * kPi + 0.01f) sweep -= 2 * kPi;
  // At 72 steps a turn each step covers 5 degrees at most. A 12-degree arc would need 3 steps and
  // gets the minimum of 4, hence 5 points with both ends.
  int steps = std::max(4, static_cast<int>(std::ceil(sweep / (2 * kPi) * kStepsPerTurn)));
  std::vector<Vec2> out;
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (clockwise ? -1.f : 1.f) * sweep * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return out;
}

}  // namespace

float DistanceFromStroke(const Path& path, Vec2 world) {
  auto length = [](Vec2 v) { return std::sqrt(Vec2::Dot(v, v)); };
  Vec2 centre = path.gameObject().position().xy();
  switch (path.fillMethod) {
    case Path::FillMethod::Linear: {
      LinearEnds ends = LinearEndsOf(path);
      Vec2 along = ends.end - ends.start;
      float span = Vec2::Dot(along, along);
      // Projects the point on the segment and clamps it, so beyond an end the distance is to that
      // end. A zero-length stroke skips the division and measures from its start.
      float t = span > 0 ? std::clamp(Vec2::Dot(world - ends.start, along) / span, 0.f, 1.f) : 0;
      return length(world - (ends.start + along * t));
    }
    case Path::FillMethod::Radial: {
      float radius = path.firstNumber ? length(path.firstNumber->position().xy() - centre) : 0;
      // Measures against the whole circle, so the angles where the arc starts and ends play no
      // part.
      return std::fabs(length(world - centre) - radius);
    }
    case Path::FillMethod::Point:
      return length(world - centre);
  }
  return 0;
}

std::vector<Vec2> StrokeRoute(const Path& path) {
  switch (path.fillMethod) {
    case Path::FillMethod::Linear: {
      LinearEnds ends = LinearEndsOf(path);
      return {ends.start, ends.end};
    }
    case Path::FillMethod::Point:
      return {path.gameObject().position().xy()};
    case Path::FillMethod::Radial:
      return ArcRoute(path);
  }
  return {};
}

}  // namespace pw::game
