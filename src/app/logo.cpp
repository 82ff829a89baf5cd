#include "app/logo.h"

#include "platform/core/engine.h"

namespace pw::game {

PW_SCRIPT(Logo, sleepTime, nextSceneName, LoadScene)

void Logo::Start() { Invoke("LoadScene", sleepTime); }

void Logo::LoadScene() {
  if (!nextSceneName.empty()) SceneManager::LoadScene(nextSceneName);
}

}  // namespace pw::game
