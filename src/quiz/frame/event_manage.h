#pragma once
// Two event lists a game fires at moments of its own.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/reflection.h"

namespace pw::game {

class EventManage : public Component {
 public:
  EventList Call, Call2;
};

}  // namespace pw::game
