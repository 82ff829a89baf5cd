#include "app/scene_loader.h"

#include "platform/core/engine.h"

namespace pw {

void SceneLoader::Reflect(TypeBuilder<SceneLoader>&) {}
PW_REGISTER(SceneLoader)

Routine SceneLoader::LoadSceneAsync(std::string sceneName) {
  if (sceneName.empty()) co_return;
  SceneManager::LoadScene(sceneName);
  co_yield 0;
}

}  // namespace pw
