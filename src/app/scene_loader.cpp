/*
 * Wraps a scene change in a routine that a script can start.
 */
#include "app/scene_loader.h"

#include "platform/core/engine.h"

namespace pw::game {

PW_SCRIPT(SceneLoader)

Routine SceneLoader::LoadSceneAsync(std::string sceneName) {
  if (sceneName.empty()) co_return;
  SceneManager::LoadScene(sceneName);
  co_yield 0;
}

}  // namespace pw::game
