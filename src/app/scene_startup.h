#pragma once
// The per-scene advertising hook: asks for the scene's advert when the scene starts and hides
// it when the scene is left.
#include <optional>
#include <string>

#include "app/ads.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class SceneStartup : public Component {
 public:

  // The advert of a scene, by its name; none for the quiz scenes.
  static std::optional<AdEvent> AdvertFor(const std::string& sceneName);

  void Start() override;
  void OnDestroy() override;
};

}  // namespace pw::game
