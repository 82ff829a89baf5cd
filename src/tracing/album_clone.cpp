/*
 * Instantiates a template under a parent, overwrites the clone's name, local position and scale,
 * and switches it on if it came out inactive.
 */
#include "tracing/album_clone.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pw::game {

GameObject* PlaceClone(const GameObject& original, GameObject& parent, std::string name) {
  GameObject* clone = Engine::Get().Instantiate(original, &parent);
  clone->name = std::move(name);
  clone->SetLocalPosition({0, 0, 0});
  clone->SetLocalScale({1, 1, 1});
  if (!clone->activeSelf()) clone->SetActive(true);
  return clone;
}

}  // namespace pw::game
