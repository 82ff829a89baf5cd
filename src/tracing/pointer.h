#pragma once
// A page dot of the album: pressing it turns to its page.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class Group;

class Pointer : public Component {
 public:
  Ref<Group> group;  // optional in data: the page it opens, given when the dot is made

  // A dot for `page` cloned from `pointerPrefab` under `parent`, named "Pointer-" and the
  // two-digit index; null when something is missing.
  static Pointer* CreatePointer(int index, Group* page, const GameObject* pointerPrefab, GameObject* parent);
};

}  // namespace pw::game
