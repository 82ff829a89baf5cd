#include "tracing/awake_buttons.h"

#include "platform/core/game_object.h"
#include "tracing/select_number.h"

namespace pw::game {

PW_SCRIPT(AwakeButtons, Numberbtns)

void AwakeButtons::OnEnable() {
  for (const Ref<SelectNumber>& button : Numberbtns)
    if (button) button->ResetButtons();
}

}  // namespace pw::game
