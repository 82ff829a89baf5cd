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
// the object's rectangle (null: it has none).
void FollowAnchorsBelow(GameObject& object, const Rect* objectRect) {
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.GetChild(i);
    if (auto* rt = child.GetComponent<RectTransform>()) {
      Rect childRect = rt->FollowAnchorsIn(objectRect);
      FollowAnchorsBelow(child, &childRect);
    } else {
      FollowAnchorsBelow(child, nullptr);
    }
  }
}

void FollowAnchorsBelow(GameObject& object, const RectTransform* rt) {
  if (!rt) return FollowAnchorsBelow(object, static_cast<const Rect*>(nullptr));
  Rect r = rt->rect();
  FollowAnchorsBelow(object, &r);
}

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

void Canvas::LateUpdate() { Layout(); }

void Canvas::Layout() {
  if (rootCanvas() != this) return;
  GameObject& o = gameObject();
  auto* rt = o.GetComponent<RectTransform>();
  if (screenSpace()) {
    if (rt && !laidOut_) {
      // The scene placed the elements on the reference rectangle: note their anchors there.
      rt->SetSize(referenceResolution);
      FollowAnchorsBelow(o, rt);
      laidOut_ = true;
    }
    float s = scaleFactor();
    Vec3 centre{Screen::width() / 2.f, Screen::height() / 2.f, 0};
    if (!(o.position() == centre)) o.SetPosition(centre);
    if (!(o.localScale() == Vec3{s, s, 1})) o.SetLocalScale({s, s, 1});
    if (!(o.localEulerAngles() == Vec3{})) o.SetLocalEulerAngles({});
    if (rt) rt->SetSize(Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / s);
  }
  FollowAnchorsBelow(o, rt);
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
  std::vector<Canvas*> out;
  // A root canvas is the first canvas of its object, with no canvas above it.
  for (Canvas* c : InstanceList<Canvas>::All())
    if (c->isActiveAndEnabled() && c->gameObject().GetComponent<Canvas>() == c && c->rootCanvas() == c) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return ComesFirstInHierarchy(*a, *b); });
  return out;
}

}  // namespace pw
