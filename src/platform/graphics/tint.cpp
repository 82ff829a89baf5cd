/*
 * Hands out a pointer into the component itself, so writing through it recolours the object; a
 * Graphic takes precedence.
 */
#include "platform/graphics/tint.h"

#include "platform/core/game_object.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/ui/ui.h"

namespace pw {

Color* TintOf(GameObject& object) {
  if (Graphic* g = Graphic::On(object)) return &g->color;
  if (auto* s = object.GetComponent<SpriteRenderer>()) return &s->color;
  return nullptr;
}

}  // namespace pw
