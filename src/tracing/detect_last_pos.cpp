#include "tracing/detect_last_pos.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/ui/camera.h"

namespace pw::game {

PW_SCRIPT(DetectLastPos)

// Runs before the controller in the frame (the area comes first in the scene), so the
// controller sees this frame's pointer.
void DetectLastPos::Update() {
  Camera* camera = Camera::main();
  auto* area = gameObject().GetComponent<Collider2D>();
  if (!camera || !area) return;
  Vec3 world = camera->ScreenToWorldPoint({Engine::Get().input().mousePosition().x,
                                           Engine::Get().input().mousePosition().y, 0});
  bool over = area->OverlapPoint(world.xy());
  if (over) OutOfBound = true;
  else if (wasOver_) OutOfBound = false;
  wasOver_ = over;
}

}  // namespace pw::game
