/*
 * Clones an album page from a prefab, then sets its index and, where the page has a grid layout, a
 * fixed column count.
 */
#include "tracing/group.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "tracing/album_clone.h"
#include "tracing/common_util.h"

namespace pw::game {

PW_SCRIPT(Group, Index)

Group* Group::CreateGroup(const GameObject& pagePrefab, GameObject& parent, int index, int columns) {
  GameObject* page = PlaceClone(pagePrefab, parent, "Group-" + CommonUtil::IntToString(index));
  Group* group = page->GetComponent<Group>();
  // A component that came with the prefab is reused, so the page doesn't get a second one.
  if (!group) group = page->AddComponent<Group>();
  group->Index = index;
  if (auto* grid = page->GetComponent<GridLayoutGroup>()) {
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = columns;
  }
  return group;
}

}  // namespace pw::game
