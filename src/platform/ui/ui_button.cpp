#include "platform/ui/ui.h"

namespace pw {

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}
PW_REGISTER(Button)

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) onClick.Invoke();
}

}  // namespace pw
