#pragma once
// The first of an object and its active descendants that carries a tag.
#include <string_view>

#include "platform/core/game_object.h"

namespace pw::game {

struct FindParent {
  static GameObject* FindWithTag(GameObject* root, std::string_view tag) {
    if (!root) return nullptr;
    if (root->tag == tag) return root;
    for (int i = 0; i < root->childCount(); ++i)
      if (root->GetChild(i)->activeSelf())
        if (GameObject* found = FindWithTag(root->GetChild(i), tag)) return found;
    return nullptr;
  }
};

}  // namespace pw::game
