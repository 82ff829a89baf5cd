/*
 * Registers the renderer's fields and derives its world size: 256 pixels at 100 per unit give
 * 2.56.
 */
#include "platform/graphics/sprite_renderer.h"

namespace pw {

PW_SCRIPT(SpriteRenderer, sprite, color, sortingOrder, flipX, flipY)

Vec2 SpriteRenderer::size() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  return sprite->size() / sprite->pixelsPerUnit;
}

}  // namespace pw
