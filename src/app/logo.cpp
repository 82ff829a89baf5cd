#include "app/logo.h"

#include "app/menu.h"
#include "platform/core/engine.h"

namespace pw::game {

PW_SCRIPT(Logo, sleepTime, nextSceneName, LoadScene, SkipToMenu)

void Logo::Start() { Invoke("LoadScene", sleepTime); }

void Logo::LoadScene() {
  if (!nextSceneName.empty()) SceneManager::LoadScene(nextSceneName);
}

void Logo::SkipToMenu() {
  CancelInvoke("LoadScene");
  Menu::Splash = true;  // the menu comes without its start screen
  LoadScene();
}

}  // namespace pw::game
