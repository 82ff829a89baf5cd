// The hand-over of a drop to the game of the scene: the running game type's check, then that
// game's reactions to a right or a wrong drop (registered by the game, see drop_reactions.h).
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "quiz/frame/drop_logic.h"
#include "toolkit/drag_drop_manager.h"
#include "toolkit/drop_reactions.h"
#include "toolkit/object_settings.h"
#include "toolkit/panel_settings.h"

namespace pw::game {

void ObjectSettings::PanelDropTools(int panelIndex) {
  if (!DDM || panelIndex < 0 || panelIndex >= static_cast<int>(DDM->AllPanels.size())) return;
  PanelSettings& panelSettings = *DDM->AllPanels[panelIndex];
  GameObject& panel = panelSettings.gameObject();
  auto* record = panel.GetComponent<ObjectType>();
  if (!record) {
    Debug::LogError("Panel " + panel.Path() + " has no ObjectType");
    return;
  }
  const DropReactions* reactions = DropReactionRegistry::Find(DropLogic::GameType);
  if (!reactions) return;
  Drop drop{panel, *record, gameObject()};
  QuizGame* game = reactions->game(drop);
  if (!game) return;
  if (!reactions->fits(*game, drop)) {
    reactions->refused(*game, drop);
    return;
  }
  Debug::Log("check");
  const std::string& held = panelIndex < static_cast<int>(DDM->IdManager.size()) ? DDM->IdManager[panelIndex] : "";
  if (!held.empty() && held != Id) {
    for (const Ref<ObjectSettings>& o : DDM->AllObjects)
      if (o && o->Id == held && o->OnReturning) return;
    if (panelSettings.ObjectReplacement == PanelSettings::ObjectReplace::NotAllowed) return;
    drop.panelHeldAnother = true;
  }
  CheckStatus = true;
  reactions->accepted(*game, drop);
}

}  // namespace pw::game
