#include "platform/backend/sdl/polygon_rows.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pw {
namespace {

// The rows whose centres the polygon's points span, as [top, bottom).
void RowRange(const std::vector<SDL_FPoint>& points, int& top, int& bottom) {
  float low = points[0].y, high = points[0].y;
  for (const SDL_FPoint& p : points) {
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  top = static_cast<int>(std::ceil(low - 0.5f));
  bottom = static_cast<int>(std::ceil(high - 0.5f));
}

// Where the polygon's edges cross the centre line of row y, sorted.
void Crossings(const std::vector<SDL_FPoint>& points, int y, std::vector<float>& xs) {
  xs.clear();
  const float cy = static_cast<float>(y) + 0.5f;
  for (size_t i = 0, n = points.size(); i < n; ++i) {
    const SDL_FPoint& a = points[i];
    const SDL_FPoint& b = points[(i + 1) % n];
    // Half-open in y, so a vertex on the line counts once.
    if ((a.y <= cy) == (b.y <= cy)) continue;
    xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(xs.begin(), xs.end());
}

// The first pixel whose centre lies at or right of x.
int FirstPixelFrom(float x) { return static_cast<int>(std::ceil(x - 0.5f)); }

// The spans of one row, unclipped, as pairs of pixel columns.
void RowPixels(const std::vector<float>& xs, std::vector<int>& columns) {
  columns.clear();
  for (size_t i = 0; i + 1 < xs.size(); i += 2) {
    const int x0 = FirstPixelFrom(xs[i]), x1 = FirstPixelFrom(xs[i + 1]);
    if (x1 > x0) columns.insert(columns.end(), {x0, x1});
  }
}

bool Usable(const std::vector<SDL_FPoint>& points) {
  if (points.size() < 3) return false;
  for (const SDL_FPoint& p : points)
    if (!(std::fabs(p.x) < 1 << 20 && std::fabs(p.y) < 1 << 20)) return false;
  return true;
}

}  // namespace

void PolygonSpans(const std::vector<SDL_FPoint>& points, const SDL_Rect& within, std::vector<RowSpan>& out) {
  out.clear();
  if (!Usable(points)) return;
  int top = 0, bottom = 0;
  RowRange(points, top, bottom);
  top = std::max(top, within.y);
  bottom = std::min(bottom, within.y + within.h);
  std::vector<float> xs;
  std::vector<int> columns;
  for (int y = top; y < bottom; ++y) {
    Crossings(points, y, xs);
    RowPixels(xs, columns);
    for (size_t i = 0; i < columns.size(); i += 2) {
      const int x0 = std::max(columns[i], within.x), x1 = std::min(columns[i + 1], within.x + within.w);
      if (x1 > x0) out.push_back({y, x0, x1});
    }
  }
}

void ChangedBands(const std::vector<SDL_FPoint>& a, const std::vector<SDL_FPoint>& b, int band, int margin,
                  std::vector<SDL_Rect>& parts) {
  int top = INT_MAX, bottom = INT_MIN;
  for (const auto* points : {&a, &b}) {
    if (!Usable(*points)) continue;
    int t = 0, e = 0;
    RowRange(*points, t, e);
    top = std::min(top, t);
    bottom = std::max(bottom, e);
  }
  std::vector<float> xs;
  std::vector<int> inA, inB;
  int bandLeft = INT_MAX, bandRight = INT_MIN;
  for (int y = top; y < bottom; ++y) {
    inA.clear();
    inB.clear();
    if (Usable(a)) Crossings(a, y, xs), RowPixels(xs, inA);
    if (Usable(b)) Crossings(b, y, xs), RowPixels(xs, inB);
    if (inA != inB) {
      // The columns from the first edge that differs to the last.
      size_t first = 0, last = 0;
      const size_t common = std::min(inA.size(), inB.size());
      while (first < common && inA[first] == inB[first]) ++first;
      while (last < common && inA[inA.size() - 1 - last] == inB[inB.size() - 1 - last]) ++last;
      auto edge = [&](const std::vector<int>& v, size_t i) { return v[std::min(i, v.size() - 1)]; };
      int left = INT_MAX, right = INT_MIN;
      for (const auto* v : {&inA, &inB}) {
        if (v->empty()) continue;
        left = std::min(left, edge(*v, first));
        right = std::max(right, edge(*v, v->size() - 1 - std::min(last, v->size() - 1)));
      }
      bandLeft = std::min(bandLeft, left);
      bandRight = std::max(bandRight, right);
    }
    const bool bandEnds = (y - top) % band == band - 1 || y + 1 == bottom;
    if (bandEnds && bandRight >= bandLeft) {
      const int bandTop = y - (y - top) % band;
      parts.push_back({bandLeft - margin, bandTop - margin, bandRight - bandLeft + 2 * margin,
                       y + 1 - bandTop + 2 * margin});
      bandLeft = INT_MAX;
      bandRight = INT_MIN;
    }
  }
}

}  // namespace pw
