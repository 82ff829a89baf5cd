#pragma once
// Shows one effect, drawn at random, out of several each time its object is shown.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace pw::game {

class OnParticles : public Component {
 public:
  std::vector<Ref<GameObject>> Particless;  // the effects

  void OnEnable() override;
};

}  // namespace pw::game
