/*
 * Scales a sprite from pixels to world units and boxes its four transformed corners, so a rotated
 * sprite gets the axis-aligned box around it.
 */
#include "platform/graphics/sprite_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace pw {

PW_SCRIPT(SpriteRenderer, sprite, color, sortingOrder, flipX, flipY)

Vec2 SpriteRenderer::size() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  return sprite->size() / sprite->pixelsPerUnit;
}

Bounds2D SpriteRenderer::bounds() const {
  const Affine& world = gameObject().LocalToWorld();
  Vec2 s = size();
  Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // The pivot sits at the local origin: 128 pixels at 100 per unit with pivot 0.5 run from -0.64
  // to 0.64.
  Vec2 low{-pivot.x * s.x, -pivot.y * s.y};
  Bounds2D box;
  bool first = true;
  for (Vec2 corner : {low, low + Vec2{s.x, 0}, low + Vec2{0, s.y}, low + s}) {
    Vec2 p = world.Apply(Vec3(corner)).xy();
    box.min = first ? p : Vec2{std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = first ? p : Vec2{std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    first = false;
  }
  return box;
}

}  // namespace pw
