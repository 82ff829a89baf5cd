/*
 * Tracks through one class-wide flag whether a press landed on a collider tagged "Drag", fires an
 * event list at the release, and separately lets an object follow the pointer.
 */
#include "quiz/frame/detect.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/ui/camera.h"
#include "platform/ui/pointer_event.h"

namespace pw::game {

PW_SCRIPT(Detect, Call, Cam)
PW_SCRIPT(Drag)

void Detect::Start() { DragNow = false; }

void Detect::Update() {
  const Input& input = Engine::Get().input();
  if (input.GetMouseButtonDown()) {
    if (!Cam) return;
    Vec2 p = input.mousePosition();
    Collider2D* hit = Physics2D::OverlapPoint(Cam->ScreenToWorldPoint({p.x, p.y, 0}).xy());
    if (hit && hit->gameObject().tag == "Drag") {
      DragNow = true;
      Debug::Log(std::string("DragNow : ") + (DragNow ? "True" : "False"));
    }
  } else if (input.GetMouseButtonUp()) {
    // Cleared before the event fires, so listeners already see DragNow false. The event fires at
    // each release, whether or not the press hit a draggable object.
    DragNow = false;
    Call.Invoke();
  }
}

Vec3 Detect::GetCurrentPlatformClickPosition(Camera* camera) {
  Vec2 p = Engine::Get().input().mousePosition();
  // Without a camera the raw screen position is returned instead of a world point.
  Vec3 world = camera ? camera->ScreenToWorldPoint({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
  world.z = 0;
  Debug::Log("Mouse pos : (" + std::to_string(world.x) + ", " + std::to_string(world.y) + ", 0)");
  return world;
}

void Drag::OnDrag(const PointerEvent& e) { gameObject().SetPosition({e.position.x, e.position.y, 0}); }

}  // namespace pw::game
