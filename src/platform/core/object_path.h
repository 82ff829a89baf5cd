#pragma once
// The one way to look an object up by a path of names ("/Canvas/Settings/Close", leading
// slashes ignored), among a set of roots: the first match in their order, depth first.
#include <string_view>

#include "platform/core/game_object.h"

namespace pw {

struct PathStep {
  std::string_view head;  // the first name
  std::string_view rest;  // the names after it ("" when it was the last)
};
PathStep FirstStep(std::string_view path);

// `roots` is any range of pointers to objects (raw or owning).
template <class Roots>
GameObject* FindByPath(const Roots& roots, std::string_view path) {
  PathStep step = FirstStep(path);
  for (const auto& root : roots)
    if (root->name == step.head) {
      if (step.rest.empty()) return &*root;
      if (GameObject* found = root->Find(step.rest)) return found;
    }
  return nullptr;
}

}  // namespace pw
