/*
 * Carries one object from press to release. ObjectEvents turns pointer events into PointerDown and
 * PointerUpActions; in between, Update moves the object while PDown is set, and CheckObjectPos
 * offers it to the panels beneath or sends it back to CurrentPos. An AI move takes the same path,
 * but SmoothMove does the carrying and triggers the release on arrival. OnReturning marks an
 * object in such a glide, and new pointer events and AI moves are ignored until it ends.
 */
#include "toolkit/object_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui.h"
#include "toolkit/drag_drop_manager.h"
#include "toolkit/panel_settings.h"

namespace pw::game {

PW_SCRIPT(ObjectSettings, Id, FirstPos, FirstScale, DefaultPanel, Dropped, ScaleOnDropped, DropScale, LockObject,
          thisRT, thisParent, CurrentPos, MousePos, PDown, CheckStatus, OnReturning, differenceX, differenceY,
          UserControl, AIControl, ReturnSmoothly, ReturnSpeed, ScaleOnDrag, DragScale, FilterPanels, AllowedPanels,
          OnBeginDragging, OnDragDropFailed, PointerUp, PointerUpActions, SetMousePos, DragObject, CheckObjectPos,
          PanelDropTools)
PW_SCRIPT(ObjectEvents, OS, DDM)
PW_SCRIPT(AIManager, MovementSpeed)

namespace {

DragDropManager* FindManager() {
  GameObject* o = Engine::Get().Find("DDM");
  return o ? o->GetComponent<DragDropManager>() : nullptr;
}

// Equal within the tolerance of common engines' approximate float comparison.
bool Approximately(float a, float b) {
  // The tolerance grows with the values: near 1000 it is 0.001, while around zero the tiny fixed
  // floor applies.
  float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
  return std::fabs(a - b) < tolerance;
}

}  // namespace

// The manager is found on waking, so that a press in the first frame already has it.
void ObjectSettings::Awake() { DDM = FindManager(); }

void ObjectSettings::Start() {
  thisRT = gameObject().GetComponent<RectTransform>();
  thisParent = gameObject().parent();
  if (!DDM) DDM = FindManager();
}

void ObjectSettings::Update() {
  const Input& input = Engine::Get().input();
  // This runs for every object on any press; DragObject returns at once unless this one has PDown
  // set.
  if (input.GetMouseButton() || input.touchCount() == 1) DragObject();
}

void ObjectSettings::PointerDown(const std::string& state, const std::string& aiPanel) {
  // The state must match its own permission flag, and a state other than User or AI does nothing.
  if ((state == "User" && UserControl) || (state == "AI" && AIControl)) PointerDownActions(state, aiPanel);
}

void ObjectSettings::PointerDownActions(const std::string& state, const std::string& aiPanel) {
  // An object lying free can be picked up at once. A dropped one needs a panel whose slot holds
  // its Id and which allows the pick-up.
  if (!Dropped) {
    BeginDragging(state, aiPanel);
    return;
  }
  if (!DDM) return;
  for (size_t i = 0; i < DDM->AllPanels.size() && i < DDM->IdManager.size(); ++i)
    if (DDM->IdManager[i] == Id && DDM->AllPanels[i]->AllowsPickUp(LockObject)) BeginDragging(state, aiPanel);
}

void ObjectSettings::PointerUp() { PointerUpActions(); }

void ObjectSettings::PointerUpActions() {
  // Mirrors the condition of the press, so releasing an object that its panel holds fast does not
  // run the drop checks.
  if (!Dropped || HeldByUnlockedPanel()) CheckObjectPos();
}

bool ObjectSettings::HeldByUnlockedPanel() const {
  if (!DDM) return false;
  for (size_t i = 0; i < DDM->AllPanels.size() && i < DDM->IdManager.size(); ++i)
    if (DDM->IdManager[i] == Id && DDM->AllPanels[i]->AllowsPickUp(LockObject)) return true;
  return false;
}

void ObjectSettings::SetMousePos() {
  Vec2 p = Engine::Get().input().mousePosition();
  MousePos = {p.x, p.y, 0};
  if (DDM && !DDM->FirstCanvas->screenSpace())
    if (Camera* camera = Camera::main()) {
      // The canvas stands planeDistance in front of the camera, which looks along +z.
      float depth = camera->gameObject().position().z + DDM->FirstCanvas->planeDistance;
      MousePos = camera->ScreenToWorldPoint({p.x, p.y, depth});
    }
}

void ObjectSettings::BeginDragging(const std::string& state, const std::string& aiPanel) {
  GameObject& self = gameObject();
  // Taken before anything moves, since a failed drop returns the object here.
  CurrentPos = self.position();
  if (ScaleOnDrag) self.SetLocalScale(DragScale);
  if (DDM) self.SetParent(&DDM->SecondCanvas->gameObject(), true);
  if (state == "User") {
    if (DDM && DDM->DraggingModes == DragDropManager::DragModes::DoNotChange) {
      SetMousePos();
      // The grip offset keeps the object from jumping under the pointer: grabbed at x 290 while
      // standing at 300, the difference is 10, and DragObject puts it at 360 when the pointer
      // reaches 350.
      differenceX = self.position().x - MousePos.x;
      differenceY = self.position().y - MousePos.y;
    }
    // With the script disabled PDown stays false, so the object does not follow the pointer, and
    // OnBeginDragging is not invoked.
    if (!enabled()) {
      PDown = false;
      return;
    }
    PDown = true;
  } else if (state == "AI" && DDM) {
    auto* ai = DDM->gameObject().GetComponent<AIManager>();
    float speed = ai ? ai->MovementSpeed : 1;
    for (const Ref<PanelSettings>& p : DDM->AllPanels)
      if (p->Id == aiPanel) StartRoutine(SmoothMove("AI", &self, p->gameObject().position(), speed), "SmoothMove");
  }
  OnBeginDragging.Invoke();
}

void ObjectSettings::DragObject() {
  if (!PDown) return;
  SetMousePos();
  GameObject& self = gameObject();
  float z = self.position().z;
  bool keepOffset = DDM && DDM->DraggingModes == DragDropManager::DragModes::DoNotChange;
  if (keepOffset)
    self.SetPosition({MousePos.x + differenceX, MousePos.y + differenceY, z});
  else
    self.SetPosition({MousePos.x, MousePos.y, z});
}

void ObjectSettings::CheckObjectPos() {
  // Clearing PDown stops Update from moving the object. CheckStatus starts false, and if it is
  // still false once the panels have been tried, the drop counts as failed.
  PDown = false;
  CheckStatus = false;
  GameObject& self = gameObject();
  // This handle turns null when the object is destroyed, which the plain reference could not show.
  Ref<GameObject> keep = &self;
  if (DDM) {
    // Panels are read by index: a reaction may change the game but not the manager's panels.
    for (size_t i = 0; i < DDM->AllPanels.size(); ++i) {
      // The position is read anew for each panel, so a drop that moves the object also affects
      // which later panels contain it.
      if (!DDM->AllPanels[i] || !DragDropManager::PanelContains(*DDM->AllPanels[i], self.position())) continue;
      if (FilterPanels) {
        for (const std::string& allowed : AllowedPanels)
          if (allowed == DDM->AllPanels[i]->Id) PanelDropTools(static_cast<int>(i));
      } else {
        PanelDropTools(static_cast<int>(i));
      }
      if (!keep) return;  // a reaction destroyed the object
    }
  }
  if (!CheckStatus) {
    if (ReturnSmoothly) {
      // SmoothMove saves the target itself, so SaveXY is called here only for the immediate
      // return.
      StartRoutine(SmoothMove("User", &self, CurrentPos, ReturnSpeed), "SmoothMove");
    } else {
      self.SetPosition(CurrentPos);
      if (DDM && DDM->SaveStates) SaveXY(CurrentPos);
    }
    self.SetLocalScale(FirstScale);
    OnDragDropFailed.Invoke();
  }
  // BeginDragging moved the object to the drag layer, so it goes back to the parent found in Start
  // after an accepted drop as well as a failed one.
  if (thisParent) self.SetParent(thisParent.get(), true);
}

void ObjectSettings::SaveXY(Vec3 position) const {
  // LoadSavedPositions reads these same keys, the Id followed by X or Y, so the two must change
  // together.
  PrefsStore::Current().SetFloat(Id + "X", position.x);
  PrefsStore::Current().SetFloat(Id + "Y", position.y);
}

Routine ObjectSettings::SmoothMove(std::string state, Ref<GameObject> moved, Vec3 target, float speed) {
  ObjectSettings* mover = moved ? moved->GetComponent<ObjectSettings>() : nullptr;
  if (!mover) co_return;
  mover->OnReturning = true;
  float t = 0;
  // Only x and y travel; the object keeps its own depth.
  target.z = moved->position().z;
  if (DDM && DDM->SaveStates) mover->SaveXY(target);
  while (moved) {
    Vec3 p = moved->position();
    if (Approximately(p.x, target.x) && Approximately(p.y, target.y)) {
      // Cleared before the release, because a refused AI drop can start a glide back that sets the
      // mark again; clearing it afterwards would undo that.
      mover->OnReturning = false;
      if (state == "AI") mover->PointerUpActions();
      co_return;
    }
    t += Time::deltaTime() * speed;
    float s = std::clamp(t, 0.f, 1.f);
    // The eased share applies to the distance still left, not to the whole path. Over 100 units at
    // speed 1 with frames of 0.25 s the shares are 0.156, 0.5, 0.844 and 1, giving about 15.6,
    // 57.8, 93.4 and 100. The loop ends one frame later, when it finds the target reached.
    s = 3 * s * s - 2 * s * s * s;
    // The last step lands exactly, whatever the rounding of the share.
    moved->SetPosition(s >= 1 ? target : p + (target - p) * s);
    co_await NextFrame();
  }
}

void ObjectEvents::Awake() {
  OS = gameObject().GetComponent<ObjectSettings>();
  DDM = FindManager();
}

// The primary button is the only one the input knows.
void ObjectEvents::OnPointerDown(const PointerEvent&) {
  if (OS && !OS->OnReturning) OS->PointerDown("User", "");
}

void ObjectEvents::OnPointerUp(const PointerEvent&) {
  if (OS && !OS->OnReturning) OS->PointerUpActions();
}

void AIManager::Start() { DDM = this; }

void AIManager::AIDragDrop(const std::string& objectId, const std::string& panelId) {
  DragDropManager* m = FindManager();
  if (!m) return;
  // An object still gliding is skipped, and PointerDown refuses one without AIControl.
  for (const Ref<ObjectSettings>& o : m->AllObjects)
    if (o && o->Id == objectId && !o->OnReturning) o->PointerDown("AI", panelId);
}

}  // namespace pw::game
