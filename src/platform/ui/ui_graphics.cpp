/*
 * Finds a graphic's canvas and rectangle through its object, and registers the fields of graphics,
 * images and texts.
 */
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw {

PW_SCRIPT(Graphic, color, raycastTarget)

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Image::Reflect(TypeBuilder<Image>& t) { t.Base<Graphic>(); }
PW_SCRIPT(Image, sprite, type, fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect)

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  // SetSize allows for the anchors' stretch, so the rectangle measures the sprite's size even when
  // its anchors differ.
  if (sprite && rt) rt->SetSize(sprite->size());
}

void Text::Reflect(TypeBuilder<Text>& t) { t.Base<Graphic>(); }
PW_SCRIPT(Text, text, fontSize, alignment, bold)

}  // namespace pw
