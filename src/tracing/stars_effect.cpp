// A burst of stars cloned at the object's place, for scene events.
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace pw::game {

class StarsEffect : public Component {
 public:
  Vec3 tempPosition{};
  Ref<GameObject> starsEffectPrefab;  // optional: no burst without it
  float starEffectZPosition = -5;
  Ref<GameObject> starsEffectParent;  // optional: the scene's root when not set

  void CreateStarsEffect() {
    if (!starsEffectPrefab) return;
    Vec3 own = gameObject().position();
    tempPosition = {own.x, own.y, starEffectZPosition};
    GameObject* effect = Engine::Get().Instantiate(*starsEffectPrefab, starsEffectParent.get());
    effect->SetPosition(tempPosition);
    effect->SetEulerAngles({0, 180, 0});
  }
};

PW_SCRIPT(StarsEffect, tempPosition, starsEffectPrefab, starEffectZPosition, starsEffectParent, CreateStarsEffect)

}  // namespace pw::game
