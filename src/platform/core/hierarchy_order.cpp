#include "platform/core/hierarchy_order.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pw {

namespace {
// Scene (0 the active one, 1 the persistent one), root index and child indices down to the
// object, then the component's place on it as a negative number, so that it sorts before the
// object's children.
std::vector<int> Position(const Component& c) {
  const GameObject& object = c.gameObject();
  const auto& comps = object.components();
  const auto slot = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
  std::vector<int> key{static_cast<int>(slot - comps.end())};
  for (const GameObject* o = &object; o; o = o->parent()) key.push_back(o->GetSiblingIndex());
  key.push_back(object.scene() == &Engine::Get().persistentScene() ? 1 : 0);
  std::reverse(key.begin(), key.end());
  return key;
}
}  // namespace

bool ComesFirstInHierarchy(const Component& a, const Component& b) { return Position(a) < Position(b); }

}  // namespace pw
