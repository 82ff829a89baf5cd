/*
 * Passes a pointer click on to onClick only while the button is interactable.
 */
#include "platform/ui/ui.h"

namespace pw {

PW_SCRIPT(Button, interactable, onClick)

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) onClick.Invoke();
}

}  // namespace pw
