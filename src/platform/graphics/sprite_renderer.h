#pragma once
// A sprite drawn in the world at its object's transform, sized by pixelsPerUnit.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/graphics/sprite.h"

namespace pw {

class SpriteRenderer final : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false, flipY = false;
  // World size of the unscaled sprite.
  Vec2 size() const;
  // The world box around the sprite as drawn at its object's transform (zero-sized at the
  // object's position without a sprite).
  Bounds2D bounds() const;
};

}  // namespace pw
