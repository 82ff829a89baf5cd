/*
 * Polls the input every frame and invokes onTap when a press begins.
 */
#include "app/tap_event.h"

#include "platform/core/engine.h"
#include "platform/ui/input.h"

namespace pw::game {

PW_SCRIPT(TapEvent, onTap)

void TapEvent::Update() {
  if (Engine::Get().input().GetMouseButtonDown()) onTap.Invoke();
}

}  // namespace pw::game
