#pragma once
// Sends the primary pointer to the topmost UI element under it, otherwise to the topmost 2D
// collider under it through the main camera.
//
// UI. Overlay canvases are hit first (higher sorting order first), then world-space canvases
// through the main camera (higher sorting order first, then nearer z); within a canvas later
// elements lie on top. Every enabled Graphic with raycastTarget takes hits, whatever its
// colour. A press goes to the receiver: the nearest object, from the element hit upwards, with
// an enabled component whose ReceivesPointer() is true. A press on a graphic with no receiver
// is still taken by the UI and reaches no collider.
//   Press:   OnPointerDown to the receiver.
//   Drag:    once the pointer has moved more than the drag threshold (10 pixels at 160 dpi,
//            more on denser screens) while pressed: OnBeginDrag, then OnDrag each frame it
//            moves, OnEndDrag at the release. Drags go to the drag target: the nearest object
//            from the element hit upwards with an enabled component other than a Button that
//            receives the pointer (a ScrollRect or a game script). Buttons take presses and
//            clicks only, so a drag that starts on a button in a scroll view scrolls the view.
//   Release: OnPointerUp to the receiver, then OnPointerClick to it when no drag started and
//            the element under the pointer still leads to the same receiver.
// Colliders. OnMouseDown to the object of the collider pressed; OnMouseDrag every frame it is
// held, from the frame after the press; OnMouseUp at the release wherever the pointer is.
// OnMouseOver every frame the pointer is over a collider that no UI element covers.
//
// Events go to every enabled component of the object. A callback that throws is logged and
// the others go on; an object destroyed or deactivated during a gesture gets nothing more.
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/pointer_event.h"

namespace pw {

class Canvas;
class Engine;
class GameObject;
class Graphic;

class PointerRouter {
 public:
  // Runs once a frame after the input edges are known, before Update.
  void Dispatch(Engine& engine);
  // The topmost UI graphic that takes hits at a screen point, or null.
  Graphic* TopmostGraphicAt(Vec2 screenPoint) const;
  // The object that would receive a press at a screen point (UI first, then colliders); null
  // when nothing would, also when a UI graphic without receiver takes the press.
  GameObject* ReceiverAt(Vec2 screenPoint) const;

 private:
  void Press(Vec2 position, GameObject* hit, GameObject* collider);
  void Hold(Vec2 position, GameObject* hit);
  void Release(Vec2 position, GameObject* hit);

  Ref<GameObject> uiPress_, uiDrag_, colliderPress_;
  mutable std::vector<Canvas*> canvases_;  // the hit test's list, kept so that it allocates once
  PointerEvent event_{};
  bool dragStarted_ = false;
};

}  // namespace pw
