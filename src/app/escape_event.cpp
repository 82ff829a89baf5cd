/*
 * Passes a press of the Escape key, polled in Update, and a call of OnEscapeClick on to the same
 * bound event.
 */
#include "app/escape_event.h"

#include "platform/core/engine.h"

namespace pw::game {

PW_SCRIPT(EscapeEvent, escapeEvent, OnEscapeClick)

void EscapeEvent::Update() {
  if (Engine::Get().input().GetKeyDown(Key::Escape)) escapeEvent.Invoke();
}

void EscapeEvent::OnEscapeClick() { escapeEvent.Invoke(); }

}  // namespace pw::game
