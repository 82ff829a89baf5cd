/*
 * Resolves graphics from the objects that carry them and registers the script fields of images and
 * texts.
 */
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw {

PW_SCRIPT(Graphic, color, raycastTarget)

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

// Image is tried before Text; a component of another kind yields null, which lets On skip it and
// go on to the next.
Graphic* Graphic::Of(Component* c) {
  if (Image* image = GameObject::As<Image>(c)) return image;
  return GameObject::As<Text>(c);
}

Graphic* Graphic::On(const GameObject& object) {
  for (const auto& c : object.components())
    if (Graphic* g = Of(c.get())) return g;
  return nullptr;
}

void Image::Reflect(TypeBuilder<Image>& t) { t.Base<Graphic>(); }
PW_SCRIPT(Image, sprite, type, fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect)

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  // Does nothing without a sprite or a rectangle.
  if (sprite && rt) rt->SetSize(sprite->size());
}

void Text::Reflect(TypeBuilder<Text>& t) { t.Base<Graphic>(); }
PW_SCRIPT(Text, text, fontSize, alignment, bold)

}  // namespace pw
