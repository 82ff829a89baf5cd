#include "app/logo.h"

#include "platform/core/engine.h"

namespace pw {

void Logo::Reflect(TypeBuilder<Logo>& t) {
  t.Field("sleepTime", &Logo::sleepTime)
      .Field("nextSceneName", &Logo::nextSceneName)
      .Operation("LoadScene", &Logo::LoadScene);
}
PW_REGISTER(Logo)

void Logo::Start() { Invoke("LoadScene", sleepTime); }

void Logo::LoadScene() {
  if (!nextSceneName.empty()) SceneManager::LoadScene(nextSceneName);
}

}  // namespace pw
