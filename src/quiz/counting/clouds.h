#pragma once
// A background cloud that drifts to the right at every physics step and starts again from
// StartPos once it has passed CheckPos. The cloud sits in a holder that gives its row its height:
// putting it back sets its local y and z to 0.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace pw::game {

class Clouds : public Component {
 public:
  float StartPos = 0;     // local x the cloud is put back to
  float CheckPos = 3500;  // local x beyond which it is put back
  float speed = 0.1f;     // distance per physics step, in its parent's units

  void FixedUpdate() override;
  void ResetPos();
};

}  // namespace pw::game
