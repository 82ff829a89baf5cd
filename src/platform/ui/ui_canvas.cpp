#include <algorithm>
#include <cmath>

#include "platform/ui/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/hierarchy_order.h"
#include "platform/core/instance_list.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace pw {

PW_SCRIPT(Canvas, renderMode, sortingOrder, referenceResolution, planeDistance)

Canvas::Canvas() { InstanceList<Canvas>::Add(this); }
Canvas::~Canvas() { InstanceList<Canvas>::Remove(this); }

namespace {

// Every element below `object` follows its anchors, parents before children; `objectRect` is
// the object's rectangle (null: it has none). Without `includeHidden` the walk leaves out the
// subtrees of objects switched off: they catch up when they come on (below).
void FollowAnchorsBelow(GameObject& object, const Rect* objectRect, bool includeHidden) {
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.GetChild(i);
    if (!includeHidden && !child.activeSelf()) continue;
    auto* rt = child.GetComponent<RectTransform>();
    Rect childRect = rt ? rt->FollowAnchorsIn(objectRect) : Rect{};
    if (child.childCount() > 0) FollowAnchorsBelow(child, rt ? &childRect : nullptr, includeHidden);
  }
}

void FollowAnchorsBelow(GameObject& object, const RectTransform* rt, bool includeHidden) {
  if (!rt) return FollowAnchorsBelow(object, static_cast<const Rect*>(nullptr), includeHidden);
  Rect r = rt->rect();
  FollowAnchorsBelow(object, &r, includeHidden);
}

// An object coming on under a canvas that lays out each frame catches up at once with the
// layouts that left it out while it was off, so that nothing draws or measures it where it
// stood then. They left out everything below the highest switched-off object on its way up
// (the object itself when it is switched on; an ancestor when it leaves a switched-off
// subtree). A root canvas of its own lays out everything when it comes on.
void CatchUpComingOn(GameObject& object) {
  GameObject* top = &object;
  for (GameObject* o = object.parent(); o; o = o->parent())
    if (!o->activeSelf()) top = o;
  Canvas* root = nullptr;
  for (GameObject* o = top->parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  if (!root || !root->isActiveAndEnabled()) return;
  // A local position follows only its parent's size, never stale, so the way up from the
  // object to `top` catches up in any order.
  for (GameObject* o = &object; o != top->parent(); o = o->parent())
    if (auto* rt = o->GetComponent<RectTransform>()) rt->FollowAnchors();
  FollowAnchorsBelow(object, object.GetComponent<RectTransform>(), false);
}

const bool kCatchUpHooked = (GameObject::SetActivationHook(&CatchUpComingOn), true);

}  // namespace

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

bool Canvas::screenSpace() const { return rootCanvas()->renderMode != RenderMode::WorldSpace; }

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (!root->screenSpace()) return 1;
  float s = std::min(Screen::width() / root->referenceResolution.x, Screen::height() / root->referenceResolution.y);
  return std::isfinite(s) && s > 0 ? s : 1;
}

void Canvas::Awake() {
  if (screenSpace() && rootCanvas() == this && !gameObject().GetComponent<RectTransform>())
    Debug::LogWarning("Canvas " + gameObject().Path() + " has no RectTransform: its elements cannot follow the screen");
}

// Enabling comes right after Awake on activation, so the canvas already stands right when the
// first Start runs.
void Canvas::OnEnable() { Layout(); }

void Canvas::LateUpdate() { Layout(false); }

void Canvas::Layout(bool includeHidden) {
  if (rootCanvas() != this) return;
  GameObject& o = gameObject();
  auto* rt = o.GetComponent<RectTransform>();
  if (screenSpace()) {
    if (rt && !laidOut_) {
      // The scene placed the elements on the reference rectangle: note their anchors there.
      rt->SetSize(referenceResolution);
      FollowAnchorsBelow(o, rt, true);
      laidOut_ = true;
    }
    float s = scaleFactor();
    Vec3 centre{Screen::width() / 2.f, Screen::height() / 2.f, 0};
    if (!(o.position() == centre)) o.SetPosition(centre);
    if (!(o.localScale() == Vec3{s, s, 1})) o.SetLocalScale({s, s, 1});
    if (!(o.localEulerAngles() == Vec3{})) o.SetLocalEulerAngles({});
    if (rt) rt->SetSize(Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / s);
  }
  FollowAnchorsBelow(o, rt, includeHidden);
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
  std::vector<Canvas*> out;
  ActiveRootCanvases(out);
  return out;
}

void Canvas::ActiveRootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  // A root canvas is the first canvas of its object, with no canvas above it.
  for (Canvas* c : InstanceList<Canvas>::All())
    if (c->isActiveAndEnabled() && c->gameObject().GetComponent<Canvas>() == c && c->rootCanvas() == c) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return ComesFirstInHierarchy(*a, *b); });
}

}  // namespace pw
