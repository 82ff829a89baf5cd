#pragma once
// The back key of a scene: fires the scene's bound event when the key goes down, or when an
// on-screen back button calls OnEscapeClick.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/reflection.h"

namespace pw::game {

class EscapeEvent : public Component {
 public:

  EventList escapeEvent;

  void Update() override;
  void OnEscapeClick();
};

}  // namespace pw::game
