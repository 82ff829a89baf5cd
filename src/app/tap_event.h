#pragma once
// A tap anywhere on the screen, while this object is active, fires the bound event: the
// logo card and the start screen skip ahead on a tap.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/reflection.h"

namespace pw::game {

class TapEvent : public Component {
 public:
  EventList onTap;

  void Update() override;
};

}  // namespace pw::game
