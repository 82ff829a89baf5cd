#pragma once
// Small input helpers of the drag scenes: Detect notes a press on an object tagged "Drag" and
// fires its event at the release; Drag puts its object under the pointer while dragged.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/reflection.h"
#include "platform/core/process_statics.h"

namespace pw {
class Camera;
}

namespace pw::game {

class Detect : public Component {
 public:
  EventList Call;
  Ref<Camera> Cam;
  static inline bool DragNow = false;
  PW_PROCESS_STATICS(DragNow)

  void Start() override;
  void Update() override;
  // The pointer as a world point with z 0 (for scripts; not bound by name).
  Vec3 GetCurrentPlatformClickPosition(Camera* camera);
};

class Drag : public Component {
 public:
  bool ReceivesPointer() const override { return true; }
  void OnDrag(const PointerEvent& e) override;
};

}  // namespace pw::game
