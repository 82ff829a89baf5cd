#pragma once
// Whole-pixel rectangle arithmetic as SDL's (an empty rectangle meets nothing), inline: the
// damage of a frame is cut, merged and matched against every draw, thousands of times a frame.
#include <SDL2/SDL_rect.h>

#include <algorithm>

namespace pw {

inline bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
inline long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

inline bool Intersects(const SDL_Rect& a, const SDL_Rect& b) {
  return !Empty(a) && !Empty(b) && std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) &&
         std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}

// The common part of a and b in `out`; false (and `out` empty) when they do not meet.
inline bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  if (Empty(a) || Empty(b)) {
    out = {0, 0, 0, 0};
    return false;
  }
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  out = {x0, y0, std::min(a.x + a.w, b.x + b.w) - x0, std::min(a.y + a.h, b.y + b.h) - y0};
  return !Empty(out);
}

// The smallest rectangle holding both; an empty one adds nothing.
inline SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return Empty(b) ? SDL_Rect{0, 0, 0, 0} : b;
  if (Empty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

inline bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace pw
