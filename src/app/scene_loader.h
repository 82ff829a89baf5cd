#pragma once
// Scene loading as a routine that the caller runs on one of its own scripts:
//   StartRoutine(SceneLoader::LoadSceneAsync("Main"));
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace pw::game {

class SceneLoader : public Component {
 public:

  // Loads the named scene at once (an empty name loads nothing), then waits one frame.
  static Routine LoadSceneAsync(std::string sceneName);
};

}  // namespace pw::game
