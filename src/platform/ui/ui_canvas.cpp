#include <algorithm>
#include <cmath>

#include "platform/ui/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace pw {

PW_SCRIPT(Canvas, renderMode, sortingOrder, referenceResolution, planeDistance)

namespace {

// Every element below `object` follows its anchors, parents before children.
void FollowAnchorsBelow(GameObject& object) {
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.GetChild(i);
    if (auto* rt = child.GetComponent<RectTransform>()) rt->FollowAnchors();
    FollowAnchorsBelow(child);
  }
}

void CollectRootCanvases(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* canvas = object.GetComponent<Canvas>()) {
    if (canvas->isActiveAndEnabled()) out.push_back(canvas);
    return;  // the canvases below belong to this one
  }
  for (int i = 0; i < object.childCount(); ++i) CollectRootCanvases(*object.GetChild(i), out);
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
      FollowAnchorsBelow(o);
      laidOut_ = true;
    }
    float s = scaleFactor();
    Vec3 centre{Screen::width() / 2.f, Screen::height() / 2.f, 0};
    if (!(o.position() == centre)) o.SetPosition(centre);
    if (!(o.localScale() == Vec3{s, s, 1})) o.SetLocalScale({s, s, 1});
    if (!(o.localEulerAngles() == Vec3{})) o.SetLocalEulerAngles({});
    if (rt) rt->SetSize(Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / s);
  }
  FollowAnchorsBelow(o);
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
  std::vector<Canvas*> out;
  for (GameObject* root : Engine::Get().Roots()) CollectRootCanvases(*root, out);
  return out;
}

}  // namespace pw
