/*
 * Takes the player home by loading the build's first scene.
 */
#include "app/placeholder_scene.h"

#include "platform/core/engine.h"

namespace pw::game {

PW_SCRIPT(PlaceholderScene, GoHome)

void PlaceholderScene::GoHome() { SceneManager::LoadScene(0); }

}  // namespace pw::game
