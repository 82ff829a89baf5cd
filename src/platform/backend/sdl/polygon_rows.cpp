#include "platform/backend/sdl/polygon_rows.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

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

// An edge of a polygon, from one of its points to the next, as given.
struct Edge {
  SDL_FPoint a, b;
};
bool operator<(const Edge& e, const Edge& f) { return std::tie(e.a.x, e.a.y, e.b.x, e.b.y) < std::tie(f.a.x, f.a.y, f.b.x, f.b.y); }

std::vector<Edge> EdgesOf(const std::vector<SDL_FPoint>& points) {
  std::vector<Edge> edges;
  for (size_t i = 0, n = points.size(); i < n; ++i) edges.push_back({points[i], points[(i + 1) % n]});
  return edges;
}

// Where the edges cross the centre line cy of a row, sorted.
void Crossings(const std::vector<Edge>& edges, float cy, std::vector<float>& xs) {
  xs.clear();
  for (const auto& [a, b] : edges) {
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
  const std::vector<Edge> edges = EdgesOf(points);
  std::vector<float> xs;
  std::vector<int> columns;
  for (int y = top; y < bottom; ++y) {
    Crossings(edges, static_cast<float>(y) + 0.5f, xs);
    RowPixels(xs, columns);
    for (size_t i = 0; i < columns.size(); i += 2) {
      const int x0 = std::max(columns[i], within.x), x1 = std::min(columns[i + 1], within.x + within.w);
      if (x1 > x0) out.push_back({y, x0, x1});
    }
  }
}

void ChangedBands(const std::vector<SDL_FPoint>& a, const std::vector<SDL_FPoint>& b, int band, int margin,
                  std::vector<SDL_Rect>& parts) {
  // The edges (each from a point to the next, as given) that both polygons have cross each row
  // alike for both, and each polygon crosses a row an even number of times: a pixel that one
  // covers and the other does not lies, on its row, between the crossings of the edges only one
  // of them has, less those where such edges of both cross at the same place (a side that
  // only grew longer). An unusable polygon covers nothing and has no edges.
  auto edges = [](const std::vector<SDL_FPoint>& points) {
    std::vector<Edge> out = Usable(points) ? EdgesOf(points) : std::vector<Edge>{};
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<Edge> ea = edges(a), eb = edges(b);
  std::vector<Edge> onlyA, onlyB;
  std::set_difference(ea.begin(), ea.end(), eb.begin(), eb.end(), std::back_inserter(onlyA));
  std::set_difference(eb.begin(), eb.end(), ea.begin(), ea.end(), std::back_inserter(onlyB));
  if (onlyA.empty() && onlyB.empty()) return;
  float low = INFINITY, high = -INFINITY;
  for (const auto* list : {&onlyA, &onlyB})
    for (const Edge& e : *list) {
      low = std::min({low, e.a.y, e.b.y});
      high = std::max({high, e.a.y, e.b.y});
    }
  const int top = static_cast<int>(std::floor(low - 0.5f)), bottom = static_cast<int>(std::ceil(high + 0.5f));
  std::vector<float> xa, xb, apart;
  float bandLeft = INFINITY, bandRight = -INFINITY;
  for (int y = top; y < bottom; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    Crossings(onlyA, cy, xa);
    Crossings(onlyB, cy, xb);
    apart.clear();
    std::set_symmetric_difference(xa.begin(), xa.end(), xb.begin(), xb.end(), std::back_inserter(apart));
    if (!apart.empty()) {
      bandLeft = std::min(bandLeft, apart.front());
      bandRight = std::max(bandRight, apart.back());
    }
    const bool bandEnds = (y - top) % band == band - 1 || y + 1 == bottom;
    if (bandEnds && bandLeft <= bandRight) {
      const int bandTop = y - (y - top) % band;
      // A column to spare on each side against the rounding of crossings to pixels.
      const int x0 = static_cast<int>(std::floor(bandLeft)) - 1, x1 = static_cast<int>(std::ceil(bandRight)) + 1;
      parts.push_back({x0 - margin, bandTop - margin, x1 - x0 + 2 * margin, y + 1 - bandTop + 2 * margin});
      bandLeft = INFINITY;
      bandRight = -INFINITY;
    }
  }
}

}  // namespace pw
