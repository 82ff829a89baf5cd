// The hand-over of a drop to the game of the scene: the running game type's check, then that
// game's reactions to a right or a wrong drop.
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "quiz/comparison/concept1_com.h"
#include "quiz/frame/drop_logic.h"
#include "toolkit/drag_drop_manager.h"
#include "toolkit/object_settings.h"
#include "toolkit/panel_settings.h"

namespace pw::game {

namespace {

// Does nothing when Parents is unset or has no Animator.
void Shake(const ObjectType& record) {
  if (Animator* a = record.Parents ? record.Parents->GetComponent<Animator>() : nullptr) a->SetTrigger("Wrong");
}

// Comparison game 1.
void SmallMediumLarge(bool fits, ObjectType& record, GameObject& dragged) {
  Concept1_Com* game = record.concept1.get();
  if (!game) {
    Debug::LogError("Panel " + record.gameObject().Path() + ": ObjectType.concept1 is not set");
    return;
  }
  // CheckStatus is still false on this path, so CheckObjectPos sends the object back once this
  // returns.
  if (!fits) {
    game->DraggingOff();
    game->PlayWrongSnd();
    Shake(record);
    dragged.SetActive(true);
    return;
  }
  // Raised before CheckChances, so that the check runs with this drop counted.
  Concept1_Com::Chances += 1;
  game->CheckChances();
  game->PlayCorrectSnd();
  // Called for a right drop, whatever its name suggests.
  game->DragFaild(&dragged);
  if (record.Allobjects) record.Allobjects->OnTheObject(ObjectType::ObjectName);
  dragged.SetActive(false);
}

}  // namespace

// Each early return leaves CheckStatus as it was, so unless another panel accepts the drop,
// CheckObjectPos treats it as failed.
void ObjectSettings::PanelDropTools(int panelIndex) {
  if (!DDM || panelIndex < 0 || panelIndex >= static_cast<int>(DDM->AllPanels.size())) return;
  PanelSettings& panelSettings = *DDM->AllPanels[panelIndex];
  GameObject& panel = panelSettings.gameObject();
  GameObject& dragged = gameObject();
  auto* record = panel.GetComponent<ObjectType>();
  if (!record) {
    Debug::LogError("Panel " + panel.Path() + " has no ObjectType");
    return;
  }
  if (DropLogic::GameType != 1) {
    // The other drag games bring their reactions when they are built.
    Debug::LogError("No drop reactions for game type " + std::to_string(DropLogic::GameType));
    return;
  }
  Debug::Log("Panels : " + panel.name);
  bool fits = DropLogic::CheckObject(&panel, &dragged);
  if (fits) {
    Debug::Log("check");
    // The mixed types of the two branches make this a copy of the slot's text, kept alive by the
    // reference.
    const std::string& held = panelIndex < static_cast<int>(DDM->IdManager.size()) ? DDM->IdManager[panelIndex] : "";
    // An empty slot or the object's own Id passes. If the slot names "a" and "b" is dropped, "b"
    // is turned away while "a" is gliding or when the panel forbids replacement, without the right
    // or wrong reactions.
    if (!held.empty() && held != Id) {
      for (const Ref<ObjectSettings>& o : DDM->AllObjects)
        if (o && o->Id == held && o->OnReturning) return;
      if (panelSettings.ObjectReplacement == PanelSettings::ObjectReplace::NotAllowed) return;
    }
    // Set before the reactions, which may destroy this object.
    CheckStatus = true;
  }
  SmallMediumLarge(fits, *record, dragged);
}

}  // namespace pw::game
