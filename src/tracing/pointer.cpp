/*
 * Clones a page dot, ties it to its album page and wires its button, if it has one, to pass the
 * dot to UIEvents when pressed.
 */
#include "tracing/pointer.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "tracing/album_clone.h"
#include "tracing/common_util.h"
#include "tracing/group.h"
#include "tracing/ui_events.h"

namespace pw::game {

PW_SCRIPT(Pointer, group)

Pointer* Pointer::CreatePointer(int index, Group* page, const GameObject* pointerPrefab, GameObject* parent) {
  if (!page || !pointerPrefab || !parent) return nullptr;
  GameObject* dot = PlaceClone(*pointerPrefab, *parent, "Pointer-" + CommonUtil::IntToString(index));
  Pointer* pointer = dot->GetComponent<Pointer>();
  if (!pointer) pointer = dot->AddComponent<Pointer>();
  pointer->group = page;
  if (auto* button = dot->GetComponent<Button>())
    button->onClick.AddListener([target = Ref<Pointer>(pointer)] {
      // The instance is looked up at each press, not when the dot is made, so a press while there
      // is none does nothing.
      if (UIEvents::instance) UIEvents::instance->PointerButtonEvent(target.get());
    });
  return pointer;
}

}  // namespace pw::game
