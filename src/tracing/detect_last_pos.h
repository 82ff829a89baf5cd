#pragma once
// On the collider that covers the tracing area: notes whether the pointer is over it. The
// area lies on its own layer, which the controller's casts skip, so that the area itself
// never counts as being on the shape.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class DetectLastPos : public Component {
 public:
  static constexpr int kAreaLayer = 2;
  // Every layer but the area's: what the controller's casts see.
  static constexpr int kShapeLayers = ~(1 << kAreaLayer);

  // True while the pointer is over the tracing area (despite its name).
  static inline bool OutOfBound = false;

  void Awake() override { OutOfBound = false; }
  void Update() override;

 private:
  bool wasOver_ = false;
};

}  // namespace pw::game
