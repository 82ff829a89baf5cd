#pragma once
// Plays short sounds on its object's AudioSource for buttons bound in scene data, e.g.
//   {"target": "/AudioSource", "call": "PlayClip", "arg": "sfx/click"}
// Nothing sounds while the object is hidden (the menu hides it when sound is off).
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class SoundEffects : public Component {
 public:

  void PlayClip(std::string clipKey);
};

}  // namespace pw::game
