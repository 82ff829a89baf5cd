#include "app/escape_event.h"

#include "platform/core/engine.h"

namespace pw {

void EscapeEvent::Reflect(TypeBuilder<EscapeEvent>& t) {
  t.Field("escapeEvent", &EscapeEvent::escapeEvent).Operation("OnEscapeClick", &EscapeEvent::OnEscapeClick);
}
PW_REGISTER(EscapeEvent)

void EscapeEvent::Update() {
  if (Engine::Get().input().GetKeyDown(Key::Escape)) escapeEvent.Invoke();
}

void EscapeEvent::OnEscapeClick() { escapeEvent.Invoke(); }

}  // namespace pw
