#pragma once
// The menu's small grown-ups' button: the page for grown-ups opens only after the grown-ups'
// gate has been answered.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class GrownupsGate;

class GrownupsDoor : public Component {
 public:
  Ref<GrownupsGate> Gate;

  void Open();
};

}  // namespace pw::game
