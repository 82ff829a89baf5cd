#pragma once
// The logo scene's timer: moves on to the configured scene after a while, or at once, past
// the start screen, on a tap.
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class Logo : public Component {
 public:

  float sleepTime = 5;        // seconds before moving on
  std::string nextSceneName;  // optional: empty stays here

  void Start() override;
  void LoadScene();
  void SkipToMenu();
};

}  // namespace pw::game
