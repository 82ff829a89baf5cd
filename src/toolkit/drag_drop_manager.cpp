/*
 * Records which object lies in which panel by testing positions against panel rectangles, first
 * from the scene's layout and then from saved coordinates. IdManager runs parallel to AllPanels,
 * so a panel's index is also its slot index; panels in multi-object mode keep a list of their own
 * besides. Init appends to IdManager and ObjectsOrder, which is why Reset empties both before
 * calling it again. The static lookups go through DDM and give an empty result while it is unset.
 */
#include "toolkit/drag_drop_manager.h"
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "toolkit/object_settings.h"
#include "toolkit/panel_settings.h"

namespace pw::game {

PW_SCRIPT(DragDropManager, TargetPlatform, AllPanels, AllObjects, ObjectsOrder, FirstCanvas, SecondCanvas,
          SaveStates, DraggingModes, IdManager, Init, OrderObjects, SetupDefaultPanel, LoadSavedPositions)
PW_REQUIRED(DragDropManager, AllPanels, AllObjects, FirstCanvas, SecondCanvas)

namespace {

PrefsStore& Store() { return PrefsStore::Current(); }

// The manager's panels whose Id is `panelId`, last first (lookups let the last one win).
template <class Visit>
void ForPanelsWithId(const DragDropManager& m, const std::string& panelId, Visit visit) {
  // The test compares before it decrements, so three panels are visited as 2, 1, 0 and the
  // unsigned index never serves below zero. A visitor ends the search by returning true.
  for (size_t i = m.AllPanels.size(); i-- > 0;)
    if (m.AllPanels[i] && m.AllPanels[i]->Id == panelId && visit(i, *m.AllPanels[i])) return;
}

}  // namespace

bool DragDropManager::PanelContains(const PanelSettings& panel, Vec3 worldPosition) {
  auto* rect = panel.gameObject().GetComponent<RectTransform>();
  return rect && rect->ContainsScreenPoint(worldPosition.xy());
}

// Found here already, so that panels and objects starting before the manager find it too.
void DragDropManager::Awake() {
  // Without an object of that name DDM keeps its former value; an object without the component
  // sets it to null.
  if (GameObject* o = Engine::Get().Find("DDM")) DDM = o->GetComponent<DragDropManager>();
}

void DragDropManager::Start() {
  TargetPlatform = Platforms::PC;
  Awake();
  Init();
}

// Saved positions are loaded last, after FirstPos is recorded for the objects, so that Reset leads
// back to the scene's layout and not to a saved place.
void DragDropManager::Init() {
  for (size_t i = 0; i < AllPanels.size(); ++i) IdManager.emplace_back();
  OrderObjects();
  for (size_t k = 0; k < AllObjects.size(); ++k) {
    ObjectSettings& o = *AllObjects[k];
    o.FirstPos = o.gameObject().position();
    o.FirstScale = o.gameObject().localScale();
    SetupDefaultPanel(static_cast<int>(k));
  }
  if (SaveStates) LoadSavedPositions();
}

// Insertion by sibling index, lowest first: siblings 2, 5, 3 become 2, 3, 5. Init sets up default
// panels in this order, so when two objects without saves start on one panel, its slot ends with
// the Id of the higher sibling.
void DragDropManager::OrderObjects() {
  for (const Ref<ObjectSettings>& o : AllObjects) {
    if (!o) continue;
    int index = o->gameObject().GetSiblingIndex();
    auto at = ObjectsOrder.begin();
    while (at != ObjectsOrder.end() && (*at)->gameObject().GetSiblingIndex() < index) ++at;
    ObjectsOrder.insert(at, o);
  }
}

void DragDropManager::SetupDefaultPanel(int k) {
  if (k < 0 || k >= static_cast<int>(ObjectsOrder.size())) return;
  ObjectSettings& o = *ObjectsOrder[k];
  for (size_t i = 0; i < AllPanels.size(); ++i) {
    PanelSettings& p = *AllPanels[i];
    if (!PanelContains(p, o.gameObject().position())) continue;
    o.DefaultPanel = true;
    // An object with a save is left to LoadSavedPositions, which finds its panel from the stored
    // coordinates. DefaultPanel still tells that it started on a panel.
    if (SaveStates && Store().HasKey(o.Id + "X")) return;
    if (o.ScaleOnDropped) o.gameObject().SetLocalScale(o.DropScale);
    if (p.ObjectReplacement == PanelSettings::ObjectReplace::MultiObjectMode) p.SetMultiObject(o.Id);
    o.Dropped = true;
    // The loop goes on after a hit, so an object lying over two overlapping panels is entered in
    // both slots.
    SetPanelObject(static_cast<int>(i), o.Id);
  }
}

void DragDropManager::LoadSavedPositions() {
  for (const Ref<ObjectSettings>& ref : AllObjects) {
    ObjectSettings& o = *ref;
    if (o.Id.empty()) {
      Debug::LogError("Set the Id of <" + o.gameObject().name + "> Object to use save system with it!");
      continue;
    }
    // The X key alone decides whether a save exists. The z of the scene is kept, as it is not
    // stored.
    if (!Store().HasKey(o.Id + "X")) continue;
    GameObject& g = o.gameObject();
    g.SetPosition({Store().GetFloat(o.Id + "X"), Store().GetFloat(o.Id + "Y"), g.position().z});
    for (size_t i = 0; i < AllPanels.size(); ++i) {
      if (!PanelContains(*AllPanels[i], g.position())) continue;
      if (o.ScaleOnDropped) g.SetLocalScale(o.DropScale);
      SetPanelObject(static_cast<int>(i), o.Id);
      o.Dropped = true;
    }
  }
  for (const Ref<PanelSettings>& p : AllPanels)
    if (p->ObjectReplacement == PanelSettings::ObjectReplace::MultiObjectMode) p->LoadObjectsList();
}

void DragDropManager::SetPanelObject(int panelIndex, const std::string& objectId) {
  if (panelIndex >= 0 && panelIndex < static_cast<int>(IdManager.size())) IdManager[panelIndex] = objectId;
}

void DragDropManager::Reset() {
  DragDropManager* m = DDM.get();
  if (!m) return;
  for (size_t k = 0; k < m->AllObjects.size(); ++k) {
    ObjectSettings& o = *m->AllObjects[k];
    o.Dropped = false;
    // Moving the objects last in ascending order restores their recorded sibling order: 2, 3, 5
    // sent to the end in turn stand as 2, 3, 5 again. ObjectsOrder may therefore be cleared only
    // after this loop.
    if (k < m->ObjectsOrder.size()) m->ObjectsOrder[k]->gameObject().SetAsLastSibling();
    o.gameObject().SetPosition(o.FirstPos);
    // The stored coordinates are overwritten too, or Init would load the old ones and move the
    // object away from FirstPos.
    if (m->SaveStates) {
      Store().SetFloat(o.Id + "X", o.FirstPos.x);
      Store().SetFloat(o.Id + "Y", o.FirstPos.y);
    }
    if (o.ScaleOnDropped) o.gameObject().SetLocalScale(o.FirstScale);
  }
  for (const Ref<PanelSettings>& p : m->AllPanels)
    if (p->ObjectReplacement == PanelSettings::ObjectReplace::MultiObjectMode) p->PanelIdManager.clear();
  m->IdManager.clear();
  m->ObjectsOrder.clear();
  m->Init();
}

std::string DragDropManager::GetPanelObject(const std::string& panelId) {
  std::string found;
  if (DDM)
    ForPanelsWithId(*DDM, panelId, [&](size_t i, PanelSettings&) {
      if (i < DDM->IdManager.size()) found = DDM->IdManager[i];
      return true;
    });
  return found;
}

std::string DragDropManager::GetObjectPanel(const std::string& objectId) {
  const DragDropManager* m = DDM.get();
  if (!m) return "";
  for (size_t i = m->AllPanels.size(); i-- > 0;) {
    const PanelSettings& p = *m->AllPanels[i];
    // A multi-object panel is asked for its own list, because its slot in IdManager has room for
    // one Id and SetPanelObject overwrites it.
    bool holds = p.ObjectReplacement == PanelSettings::ObjectReplace::MultiObjectMode
                     ? std::find(p.PanelIdManager.begin(), p.PanelIdManager.end(), objectId) != p.PanelIdManager.end()
                     : i < m->IdManager.size() && m->IdManager[i] == objectId;
    if (holds) return p.Id;
  }
  return "";
}

std::vector<std::string> DragDropManager::GetPanelObjects(const std::string& panelId) {
  std::vector<std::string> found;
  if (DDM)
    ForPanelsWithId(*DDM, panelId, [&](size_t, PanelSettings& p) {
      found = p.PanelIdManager;
      return true;
    });
  return found;
}

}  // namespace pw::game
