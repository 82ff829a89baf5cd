/*
 * Ties an advert to a scene's life: Start maps the active scene's name to an ad event and requests
 * it.
 */
#include "app/scene_startup.h"

#include "platform/core/engine.h"
#include "platform/scene/scene.h"

namespace pw::game {

PW_SCRIPT(SceneStartup)

std::optional<AdEvent> SceneStartup::AdvertFor(const std::string& sceneName) {
  if (sceneName == "Logo") return AdEvent::ON_LOAD_LOGO_SCENE;
  if (sceneName == "Main") return AdEvent::ON_LOAD_MAIN_SCENE;
  if (sceneName == "Album") return AdEvent::ON_LOAD_ALBUM_SCENE;
  if (sceneName == "Game") return AdEvent::ON_LOAD_GAME_SCENE;
  return std::nullopt;
}

void SceneStartup::Start() {
  Scene* scene = SceneManager::GetActiveScene();
  if (!scene) return;
  if (auto event = AdvertFor(scene->name())) Ads::Instance().ShowAdvert(*event);
}

// Runs whether or not Start asked for an advert, so HideAdvert may have nothing to hide.
void SceneStartup::OnDestroy() { Ads::Instance().HideAdvert(); }

}  // namespace pw::game
