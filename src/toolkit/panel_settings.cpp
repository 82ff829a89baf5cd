/*
 * Keeps the list of objects in a multi-object panel, stores and reloads it, and decides whether an
 * object may be lifted out again. Loading also writes the manager's slots, so the manager must
 * have created them first.
 */
#include "toolkit/panel_settings.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs_store.h"
#include "toolkit/drag_drop_manager.h"
#include "toolkit/object_settings.h"

namespace pw::game {

PW_SCRIPT(PanelSettings, Id, LockObject, ObjectReplacement, PanelIdManager, SetMultiObject, SaveObjectsList,
          LoadObjectsList)

// Found on waking, before the manager's start reads the panels.
void PanelSettings::Awake() {
  if (GameObject* o = Engine::Get().Find("DDM")) DDM = o->GetComponent<DragDropManager>();
}

void PanelSettings::SetMultiObject(std::string objectId) {
  PanelIdManager.push_back(std::move(objectId));
  if (DDM && DDM->SaveStates) SaveObjectsList();
}

void PanelSettings::SaveObjectsList() {
  // Each entry has its own key: panel "p" with two objects writes "p&&0" and "p&&1".
  for (size_t n = 0; n < PanelIdManager.size(); ++n)
    PrefsStore::Current().SetString(Id + "&&" + std::to_string(n), PanelIdManager[n]);
}

void PanelSettings::LoadObjectsList() {
  if (!DDM) return;
  PrefsStore& store = PrefsStore::Current();
  for (size_t n = 0; n < DDM->AllObjects.size(); ++n)
    if (std::string key = Id + "&&" + std::to_string(n); store.HasKey(key)) PanelIdManager.push_back(store.GetString(key));
  for (const std::string& id : PanelIdManager)
    for (const Ref<ObjectSettings>& o : DDM->AllObjects) {
      if (!o || o->Id != id) continue;
      // Going through the list in order leaves the last Id as the last sibling and also as the one
      // named in the slot.
      o->gameObject().SetAsLastSibling();
      for (size_t i = 0; i < DDM->AllPanels.size(); ++i)
        if (DDM->AllPanels[i]->Id == Id) DDM->SetPanelObject(static_cast<int>(i), o->Id);
    }
}

// The panel's setting outranks the object's: a locked object can still leave a DoNotLockObject
// panel. Only UseObjectSettings consults objectLocked.
bool PanelSettings::AllowsPickUp(bool objectLocked) const {
  switch (LockObject) {
    case ObjectLockStates::LockObject: return false;
    case ObjectLockStates::DoNotLockObject: return true;
    case ObjectLockStates::UseObjectSettings: break;
  }
  return !objectLocked;
}

}  // namespace pw::game
