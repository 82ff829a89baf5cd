#pragma once
// A drop area of the panel toolkit.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class DragDropManager;

class PanelSettings : public Component {
 public:
  enum class ObjectLockStates { UseObjectSettings = 0, LockObject = 1, DoNotLockObject = 2 };
  enum class ObjectReplace { Allowed = 0, NotAllowed = 1, MultiObjectMode = 2 };

  Ref<DragDropManager> DDM;
  std::string Id;
  ObjectLockStates LockObject = ObjectLockStates::UseObjectSettings;
  ObjectReplace ObjectReplacement = ObjectReplace::Allowed;
  std::vector<std::string> PanelIdManager;  // multi-object mode: the objects' Ids, in order

  void Awake() override;
  void SetMultiObject(std::string objectId);
  void SaveObjectsList();
  void LoadObjectsList();
  // Whether an object of this panel, with its own lock, may be picked up again.
  bool AllowsPickUp(bool objectLocked) const;
};

}  // namespace pw::game
