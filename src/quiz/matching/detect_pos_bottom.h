#pragma once
// The loose parts of one build of matching game 3 and their slots: the game passes its drag
// receivers on to the parts of the current build. A part placed in the outline is removed from
// the scene, so an entry of Object may be empty.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class DetectPosBottom : public Component {
 public:
  std::vector<Ref<GameObject>> Object;  // the parts
  std::vector<Ref<GameObject>> Pos;     // slot anchors
  std::vector<int> Pos2;                // the slot of each part, never shuffled

  // Every part that is left in its slot, shown.
  void SetPos();
  // Only the touched part stays draggable.
  void SetObject(GameObject* Ob);
  // Every part back in its slot and draggable, unless the released one cannot be dragged.
  void DragFaild(GameObject* Ob);
  // Every part back in its slot.
  void Reset();
  // Every part back in its slot and draggable.
  void DragFaild2();
};

}  // namespace pw::game
