#pragma once
// Fires its list each time its object is shown, so that scene data can hang a game's operation
// on a panel's appearance (the balance game fills its game-over panel so).
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/reflection.h"

namespace pw::game {

class ShownEvent : public Component {
 public:
  EventList onShown;

  void OnEnable() override { onShown.Invoke(); }
};

}  // namespace pw::game
