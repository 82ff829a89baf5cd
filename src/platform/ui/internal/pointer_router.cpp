#include "platform/ui/internal/pointer_router.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded.h"
#include "platform/core/hierarchy_order.h"
#include "platform/core/snapshot.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace pw {

namespace {

constexpr float kDragThresholdPixels = 10;
constexpr float kDragThresholdDpi = 160;

// Screens below 160 dpi keep 10 pixels; one of 320 dpi gets 20.
float DragThreshold() { return kDragThresholdPixels * std::max(1.f, Screen::dpi() / kDragThresholdDpi); }

// Calls `send` on every enabled component of the object, guarded.
template <class Send>
void SendToComponents(GameObject* object, const char* event, Send send) {
  if (!object) return;
  Ref<GameObject> owner = object;  // a callback may destroy it at once
  // Callbacks may add or remove components: walk a snapshot.
  Snapshot<Component> targets(object->components());
  auto where = [&] { return std::string(event) + " on " + (owner ? owner->Path() : std::string("a destroyed object")); };
  for (size_t i = 0; i < targets.size(); ++i) {
    Component* c = targets[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    Guarded([&] { send(*c); }, where);
  }
}

// The search includes the starting object itself, and a null start gives null, which Release
// relies on when the pointer is over no graphic.
template <class Accepts>
GameObject* NearestUpwards(GameObject* from, Accepts accepts) {
  for (GameObject* o = from; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && accepts(*c)) return o;
  return nullptr;
}

GameObject* ReceiverFrom(GameObject* hit) {
  return NearestUpwards(hit, [](const Component& c) { return c.ReceivesPointer(); });
}

GameObject* DragTargetFrom(GameObject* hit) {
  // The test is per component: an object with a Button still qualifies if another enabled
  // component on it receives the pointer.
  return NearestUpwards(hit, [](const Component& c) {
    return c.ReceivesPointer() && !dynamic_cast<const Button*>(&c);
  });
}

// The size a RectTransform's parent gives it: the parent's size, none when the parent has no
// rectangle.
Vec2 SizeGivenBy(const GameObject* parent) {
  const RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return p ? p->size() : Vec2{};
}

// The topmost hit graphic of a canvas's tree at a world point: children before their parent,
// later siblings before earlier ones. `parentSize` is what the object's parent gives its
// rectangle, so that the walk works each rectangle out once.
Graphic* TopmostIn(GameObject& object, Vec3 worldPoint, Vec2 parentSize) {
  if (!object.activeInHierarchy()) return nullptr;
  RectTransform* rt = object.GetComponent<RectTransform>();
  Vec2 size{};
  if (rt) {
    Rect r = rt->RectIn(parentSize);
    size = {r.width, r.height};
  }
  for (int i = object.childCount() - 1; i >= 0; --i)
    if (Graphic* g = TopmostIn(*object.GetChild(i), worldPoint, size)) return g;
  if (!rt) return nullptr;  // a graphic without a rectangle takes no hits
  bool inside = false, tested = false;
  for (const auto& c : object.components()) {
    Graphic* g = Graphic::Of(c.get());
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (!tested) inside = rt->ContainsWorldPointIn(worldPoint, parentSize), tested = true;
    if (inside) return g;
  }
  return nullptr;
}

// Root canvases in the order they take hits, into a list kept by the caller.
void CanvasesTopFirst(std::vector<Canvas*>& canvases) {
  Canvas::ActiveRootCanvases(canvases);
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* p, const Canvas* q) {
    const Canvas &a = *p, &b = *q;
    if (a.screenSpace() != b.screenSpace()) return a.screenSpace();
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (!a.screenSpace()) {
      float za = a.gameObject().position().z, zb = b.gameObject().position().z;
      if (za != zb) return za < zb;
    }
    return ComesFirstInHierarchy(b, a);  // later in the hierarchy lies on top
  });
}

GameObject* ColliderAt(Vec2 screenPoint) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  Collider2D* collider = Physics2D::OverlapPoint(world.xy());
  return collider ? &collider->gameObject() : nullptr;
}

GameObject* ObjectOf(Graphic* g) { return g ? &g->gameObject() : nullptr; }

}  // namespace

Graphic* PointerRouter::TopmostGraphicAt(Vec2 screenPoint) const {
  CanvasesTopFirst(canvases_);
  for (Canvas* canvas : canvases_) {
    GameObject& root = canvas->gameObject();
    std::optional<Vec3> world = ScreenToUIWorld(root, screenPoint);
    if (!world) continue;  // a world-space canvas and no camera
    if (Graphic* g = TopmostIn(root, *world, SizeGivenBy(root.parent()))) return g;
  }
  return nullptr;
}

GameObject* PointerRouter::ReceiverAt(Vec2 screenPoint) const {
  // Returns even when no receiver is found, so a graphic without one still hides the colliders
  // behind it.
  if (Graphic* g = TopmostGraphicAt(screenPoint)) return ReceiverFrom(&g->gameObject());
  return ColliderAt(screenPoint);
}

void PointerRouter::Dispatch(Engine& engine) {
  const Input& input = engine.input();
  const bool hover = engine.mouseOverHandlers() > 0;
  // With the button up and not just released, the hit test serves OnMouseOver alone.
  if (!input.GetMouseButton() && !input.GetMouseButtonUp() && !hover) return;
  // While the button is held, the UI hit serves a drag's events and the collider hit
  // OnMouseOver: neither is tested when nothing would hear of it.
  const bool press = input.GetMouseButtonDown();
  const bool holding = !press && input.GetMouseButton();
  Vec2 position = input.mousePosition();
  GameObject* hit = holding && !uiDrag_ && !hover ? nullptr : ObjectOf(TopmostGraphicAt(position));
  Ref<GameObject> collider = hit || !(press || hover) ? nullptr : ColliderAt(position);

  if (press) {
    Press(position, hit, collider.get());
  } else if (holding) {
    Hold(position, hit);
  } else if (input.GetMouseButtonUp()) {
    Release(position, hit);
  }
  SendToComponents(collider.get(), "OnMouseOver", [](Component& c) { c.OnMouseOver(); });
}

void PointerRouter::Press(Vec2 position, GameObject* hit, GameObject* collider) {
  event_ = PointerEvent{};
  event_.position = event_.pressPosition = position;
  event_.hovered = hit;
  dragStarted_ = false;
  uiPress_ = uiDrag_ = colliderPress_ = nullptr;
  if (hit) {
    GameObject* receiver = ReceiverFrom(hit);
    uiPress_ = receiver;
    // Found before OnPointerDown is sent, as that callback may change the hierarchy.
    uiDrag_ = DragTargetFrom(hit);
    event_.pressed = receiver;
    SendToComponents(receiver, "OnPointerDown", [this](Component& c) { c.OnPointerDown(event_); });
  } else if (collider) {
    colliderPress_ = collider;
    SendToComponents(collider, "OnMouseDown", [](Component& c) { c.OnMouseDown(); });
  }
}

void PointerRouter::Hold(Vec2 position, GameObject* hit) {
  // The delta has to be taken before the stored position is overwritten.
  event_.delta = position - event_.position;
  event_.position = position;
  event_.hovered = hit;
  event_.pressed = uiPress_.get();
  if (uiDrag_) {
    // Distance is measured from the press, so slow movement adds up over frames. At 160 dpi, a
    // press at x = 100 held at 110 starts nothing, as 10 is not more than 10. Moving on to 112
    // sends OnBeginDrag and, in the same frame, OnDrag with a delta of 2. Once started, the drag
    // goes on even if the pointer returns to where it was pressed.
    if (!dragStarted_ && Vec2::Distance(position, event_.pressPosition) > DragThreshold()) {
      dragStarted_ = event_.dragging = true;
      SendToComponents(uiDrag_.get(), "OnBeginDrag", [this](Component& c) { c.OnBeginDrag(event_); });
    }
    if (dragStarted_ && (event_.delta.x != 0 || event_.delta.y != 0))
      SendToComponents(uiDrag_.get(), "OnDrag", [this](Component& c) { c.OnDrag(event_); });
  }
  SendToComponents(colliderPress_.get(), "OnMouseDrag", [](Component& c) { c.OnMouseDrag(); });
}

void PointerRouter::Release(Vec2 position, GameObject* hit) {
  event_.delta = position - event_.position;
  event_.position = position;
  event_.hovered = hit;
  event_.pressed = uiPress_.get();
  if (GameObject* receiver = uiPress_.get()) {
    // Decided before OnPointerUp is sent, because that callback may move or destroy the objects
    // this walks through.
    bool click = !dragStarted_ && ReceiverFrom(hit) == receiver;
    SendToComponents(receiver, "OnPointerUp", [this](Component& c) { c.OnPointerUp(event_); });
    // The target is read from the Ref again, since OnPointerUp may have destroyed the receiver.
    if (click) SendToComponents(uiPress_.get(), "OnPointerClick", [this](Component& c) { c.OnPointerClick(event_); });
  }
  // The dragging flag is still set during OnPointerUp and OnEndDrag; it is cleared only after the
  // last callback.
  if (dragStarted_)
    SendToComponents(uiDrag_.get(), "OnEndDrag", [this](Component& c) { c.OnEndDrag(event_); });
  SendToComponents(colliderPress_.get(), "OnMouseUp", [](Component& c) { c.OnMouseUp(); });
  uiPress_ = uiDrag_ = colliderPress_ = nullptr;
  dragStarted_ = event_.dragging = false;
}

}  // namespace pw
