/*
 * Resets each listed level button, in list order, every time the component that holds them is
 * enabled.
 */
#include "tracing/awake_buttons.h"

#include "platform/core/game_object.h"
#include "tracing/select_number.h"

namespace pw::game {

PW_SCRIPT(AwakeButtons, Numberbtns)
PW_REQUIRED(AwakeButtons, Numberbtns)

void AwakeButtons::OnEnable() {
  for (const Ref<SelectNumber>& button : Numberbtns) button->ResetButtons();
}

}  // namespace pw::game
