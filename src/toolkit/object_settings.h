#pragma once
// A draggable object of the panel toolkit: its place in the model (where it lay at start, which
// panel holds it) and its drag: a press lifts it into the drag layer, it follows the pointer, and
// the release hands it to the panels under it or sends it back to where the drag began.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/core/process_statics.h"

namespace pw {
class RectTransform;
}

namespace pw::game {

class DragDropManager;

class ObjectSettings : public Component {
 public:
  // Model side.
  std::string Id;
  Vec3 FirstPos{};    // world position when the manager initialised
  Vec3 FirstScale{1, 1, 1};
  bool DefaultPanel = false;  // lay inside a panel at start
  bool Dropped = false;       // counts as lying in a panel
  bool ScaleOnDropped = false;
  Vec3 DropScale{1, 1, 1};
  bool LockObject = false;

  // Drag side.
  Ref<DragDropManager> DDM;
  Ref<RectTransform> thisRT;
  Ref<GameObject> thisParent;
  Vec3 CurrentPos{};  // where the current drag began (world)
  Vec3 MousePos{};
  bool PDown = false;
  bool CheckStatus = false;
  bool OnReturning = false;
  float differenceX = 0, differenceY = 0;
  bool UserControl = true;
  bool AIControl = true;
  bool ReturnSmoothly = false;
  float ReturnSpeed = 1;
  bool ScaleOnDrag = false;
  Vec3 DragScale{1, 1, 1};
  bool FilterPanels = false;
  std::vector<std::string> AllowedPanels;
  EventList OnBeginDragging;
  EventList OnDragDropFailed;

  void Awake() override;
  void Start() override;
  void Update() override;

  // state "User" (the child) or "AI" (AIManager, towards the panels of Id aiPanel).
  void PointerDown(const std::string& state, const std::string& aiPanel);
  void PointerDownActions(const std::string& state, const std::string& aiPanel);
  void PointerUp();
  void PointerUpActions();
  void SetMousePos();
  void BeginDragging(const std::string& state, const std::string& aiPanel);
  void DragObject();
  void CheckObjectPos();
  // Glides `moved` to `target`, arriving within 1 / speed seconds.
  Routine SmoothMove(std::string state, Ref<GameObject> moved, Vec3 target, float speed);
  // Hands the drop to panel `panelIndex`: the running game's check, then its reactions.
  void PanelDropTools(int panelIndex);

 private:
  // Whether some panel whose slot holds this object lets it be picked up.
  bool HeldByUnlockedPanel() const;
  void SaveXY(Vec3 position) const;
};

// Receives the pointer on a draggable object and passes presses and releases on.
class ObjectEvents : public Component {
 public:
  Ref<ObjectSettings> OS;
  Ref<DragDropManager> DDM;
  void Awake() override;
  bool ReceivesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
};

// Moves objects by code (a demonstration), at MovementSpeed.
class AIManager : public Component {
 public:
  float MovementSpeed = 1;
  static inline Ref<AIManager> DDM;
  PW_PROCESS_STATICS(DDM)
  void Start() override;
  static void AIDragDrop(const std::string& objectId, const std::string& panelId);
};

}  // namespace pw::game
