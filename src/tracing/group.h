#pragma once
// One page of the album.
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class Group : public Component {
 public:
  int Index = 0;  // the page number, from 0

  // A page cloned from `pagePrefab` under `parent`, named "Group-" and the two-digit index,
  // its grid of thumbnails `columns` wide.
  static Group* CreateGroup(const GameObject& pagePrefab, GameObject& parent, int index, int columns);
};

}  // namespace pw::game
