#pragma once
// The reactions that the games whose panels take a size key (comparison games 1 and 2) share.
#include "platform/core/game_object.h"
#include "quiz/frame/drop_logic.h"
#include "toolkit/drop_reactions.h"

namespace pw::game::quiz {

// A right drop: counted, the question checked, the right sound, every picture back in its slot,
// the panel's picture of the fruit shown in place of the dragged one.
template <class G>
void AcceptKeyDrop(G& game, const Drop& drop) {
  G::Chances += 1;
  game.CheckChances();
  game.PlayCorrectSnd();
  game.DragFaild(&drop.dragged);
  if (drop.record.Allobjects) drop.record.Allobjects->OnTheObject(ObjectType::ObjectName);
  drop.dragged.SetActive(false);
}

}  // namespace pw::game::quiz
