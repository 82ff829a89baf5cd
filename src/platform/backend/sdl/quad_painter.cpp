#include "platform/backend/sdl/quad_painter.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

constexpr float kAlignEps = 1e-3f;
constexpr float kFeather = 0.5f;  // half the one-pixel feather, on each side of the edge

bool Upright(const ScreenQuad& q) {
  return std::fabs(q.ll.x - q.ul.x) < kAlignEps && std::fabs(q.lr.x - q.ur.x) < kAlignEps &&
         std::fabs(q.ll.y - q.lr.y) < kAlignEps && std::fabs(q.ul.y - q.ur.y) < kAlignEps && q.lr.x > q.ll.x &&
         q.ll.y > q.ul.y;
}

SDL_FPoint Sub(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }
float Len(SDL_FPoint v) { return std::sqrt(v.x * v.x + v.y * v.y); }
SDL_FPoint Unit(SDL_FPoint v) {
  float l = Len(v);
  return l > 0 ? SDL_FPoint{v.x / l, v.y / l} : SDL_FPoint{0, 0};
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

SDL_Color ToSdlColor(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SDL_Vertex QuadPainter::Vertex(const ScreenQuad& q, const QuadPaint& p, Vec2 uv, SDL_FPoint offset, Uint8 alpha) const {
  SDL_FPoint right = Sub(q.lr, q.ll), up = Sub(q.ul, q.ll);
  SDL_Vertex v;
  v.position = {q.ll.x + right.x * uv.x + up.x * uv.y + offset.x, q.ll.y + right.y * uv.x + up.y * uv.y + offset.y};
  v.color = p.color;
  v.color.a = static_cast<Uint8>(p.color.a * alpha / 255);
  // Texture rows run from the top.
  v.tex_coord = {p.flipX ? 1 - uv.x : uv.x, p.flipY ? uv.y : 1 - uv.y};
  return v;
}

void QuadPainter::DrawQuad(const ScreenQuad& q, const QuadPaint& p) {
  if (p.color.a == 0) return;
  if (Upright(q) && !p.flipX && !p.flipY) {
    // Edges snapped to whole pixels, so that neighbouring quads leave no gap between them
    // (the software renderer truncates positions and sizes separately).
    float left = std::round(q.ll.x), top = std::round(q.ul.y);
    SDL_FRect dst{left, top, std::round(q.lr.x) - left, std::round(q.ll.y) - top};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (p.texture) {
      Modulate(p);
      SDL_RenderCopyF(renderer_, p.texture, nullptr, &dst);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, p.color.a);
      SDL_RenderFillRectF(renderer_, &dst);
    }
    return;
  }
  if (p.texture && p.clearEdges && CopyTurned(q, p)) return;
  static const std::vector<Vec2> kWhole{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  bool feather = (!p.texture || !p.clearEdges) && Len(Sub(q.lr, q.ll)) > 2 && Len(Sub(q.ul, q.ll)) > 2;
  if (!feather) {
    DrawPolygon(q, p, kWhole);
    return;
  }
  // An inner quad half a pixel inside the edges, and a ring out to half a pixel outside
  // whose outer vertices are transparent.
  SDL_FPoint e1 = Unit(Sub(q.lr, q.ll)), e2 = Unit(Sub(q.ul, q.ll));
  SDL_FPoint out[4] = {{-(e1.x + e2.x), -(e1.y + e2.y)},
                       {e2.x - e1.x, e2.y - e1.y},
                       {e1.x + e2.x, e1.y + e2.y},
                       {e1.x - e2.x, e1.y - e2.y}};
  vertices_.clear();
  indices_.clear();
  for (int i = 0; i < 4; ++i)
    vertices_.push_back(Vertex(q, p, kWhole[i], {-out[i].x * kFeather, -out[i].y * kFeather}));
  for (int i = 0; i < 4; ++i)
    vertices_.push_back(Vertex(q, p, kWhole[i], {out[i].x * kFeather, out[i].y * kFeather}, 0));
  indices_ = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    indices_.insert(indices_.end(), {i, j, 4 + j, i, 4 + j, 4 + i});
  }
  DrawGeometry(p);
}

bool QuadPainter::CopyTurned(const ScreenQuad& q, const QuadPaint& p) {
  SDL_FPoint right = Sub(q.lr, q.ll), up = Sub(q.ul, q.ll);
  float w = Len(right), h = Len(up);
  if (w < 1 || h < 1 || std::fabs(right.x * up.x + right.y * up.y) > 1e-3f * w * h) return false;  // skewed
  // Rows run down the screen, so a picture that is not mirrored has its up along -y.
  bool mirrored = right.x * up.y - right.y * up.x > 0;
  int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY != mirrored ? SDL_FLIP_VERTICAL : 0);
  SDL_FPoint centre{(q.ll.x + q.ur.x) / 2, (q.ll.y + q.ur.y) / 2};
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  double degrees = std::atan2(right.y, right.x) / kDegToRad;  // clockwise on the screen
  Modulate(p);
  return SDL_RenderCopyExF(renderer_, p.texture, nullptr, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
}

void QuadPainter::Modulate(const QuadPaint& p) {
  SDL_SetTextureColorMod(p.texture, p.color.r, p.color.g, p.color.b);
  SDL_SetTextureAlphaMod(p.texture, p.color.a);
}

void QuadPainter::DrawPolygon(const ScreenQuad& q, const QuadPaint& p, const std::vector<Vec2>& polygon) {
  if (p.color.a == 0 || polygon.size() < 3) return;
  vertices_.clear();
  indices_.clear();
  for (Vec2 uv : polygon) vertices_.push_back(Vertex(q, p, uv));
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  DrawGeometry(p);
}

void QuadPainter::DrawGeometry(const QuadPaint& p) {
  if (p.texture) {
    // Geometry takes its colour from the vertices only; keep the texture's own neutral for
    // renderers that would apply both.
    SDL_SetTextureColorMod(p.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(p.texture, 255);
  }
  SDL_RenderGeometry(renderer_, p.texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

}  // namespace pw
