#include "platform/graphics/sprite_renderer.h"

namespace pw {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}
PW_REGISTER(SpriteRenderer)

Vec2 SpriteRenderer::size() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  return sprite->size() / sprite->pixelsPerUnit;
}

}  // namespace pw
