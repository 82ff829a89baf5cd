#include "app/placeholder_scene.h"

#include "platform/core/engine.h"

namespace pw {

void PlaceholderScene::Reflect(TypeBuilder<PlaceholderScene>& t) {
  t.Operation("GoHome", &PlaceholderScene::GoHome);
}
PW_REGISTER(PlaceholderScene)

void PlaceholderScene::GoHome() { SceneManager::LoadScene(0); }

}  // namespace pw
