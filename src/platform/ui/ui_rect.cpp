/*
 * Turns anchors, pivot and sizeDelta into rectangles, and shifts objects when their anchor point
 * moves. The public size and position methods look up the parent, whose own size is found the same
 * way up the tree, and share their arithmetic with the variants that are handed the parent's
 * values. SetAnchoredPosition and FollowAnchorsIn share the noted reference and parent, which
 * decide how far the next follow moves the object. Hit tests run from screen to world to local
 * space, then against the rectangle; an empty conversion counts as a miss.
 */
#include <cmath>

#include "platform/ui/camera.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw {

PW_SCRIPT(RectTransform, anchorMin, anchorMax, pivot, sizeDelta)

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Equal anchors leave sizeDelta as the size. With anchors 0 and 1, a parent 1000 wide and a
// sizeDelta of -40, the width is 960.
Vec2 RectTransform::SizeIn(Vec2 ps) const {
  return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vec2 RectTransform::size() const {
  RectTransform* p = parentRect();
  return SizeIn(p ? p->size() : Vec2{});
}

// Solves SizeIn for sizeDelta: for a width of 300 under a parent 1000 wide with anchors 0 and 0.5,
// it becomes -200. The position is left alone.
void RectTransform::SetSize(Vec2 s) {
  RectTransform* p = parentRect();
  Vec2 ps = p ? p->size() : Vec2{};
  sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::RectIn(Vec2 parentSize) const {
  Vec2 s = SizeIn(parentSize);
  // A width of 200 with pivot 0.25 spans -50 to 150.
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::rect() const {
  RectTransform* p = parentRect();
  return RectIn(p ? p->size() : Vec2{});
}

Vec2 RectTransform::AnchorReferenceIn(const Rect* pr) const {
  if (!pr) return {};
  // The point of the anchor rectangle that the pivot picks.
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {pr->x + pr->width * ax, pr->y + pr->height * ay};
}

Vec2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  return AnchorReferenceIn(&pr);
}

Vec2 RectTransform::anchoredPosition() const { return gameObject().localPosition().xy() - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Vec2 ref = AnchorReference();
  Vec3 lp = gameObject().localPosition();
  Vec3 target{ref.x + p.x, ref.y + p.y, lp.z};
  if (!(target == lp)) gameObject().SetLocalPosition(target);
  // Noting the reference used here keeps the next follow from adding an anchor shift this position
  // already includes.
  following_ = true;
  followedParent_ = gameObject().parent();
  followedReference_ = ref;
}

void RectTransform::FollowAnchors() {
  RectTransform* p = parentRect();
  if (!p) {
    FollowAnchorsIn(nullptr);
    return;
  }
  Rect pr = p->rect();
  FollowAnchorsIn(&pr);
}

Rect RectTransform::FollowAnchorsIn(const Rect* parentRect) {
  GameObject* parent = gameObject().parent();
  Vec2 ref = AnchorReferenceIn(parentRect);
  // Under a new parent the old reference means nothing, so it is only noted anew. Otherwise the
  // shift is added: on a canvas with a centred pivot going from 1920 to 2400 wide, the right edge
  // moves from 960 to 1200, and an element anchored there moves by 240.
  if (following_ && followedParent_.get() == parent) {
    Vec2 moved = ref - followedReference_;
    if (moved.x != 0 || moved.y != 0) {
      Vec3 lp = gameObject().localPosition();
      gameObject().SetLocalPosition({lp.x + moved.x, lp.y + moved.y, lp.z});
    }
  } else {
    following_ = true;
    followedParent_ = parent;
  }
  followedReference_ = ref;
  return RectIn(parentRect ? Vec2{parentRect->width, parentRect->height} : Vec2{});
}

std::optional<Vec3> ScreenToUIWorld(const GameObject& element, Vec2 screenPoint, const Camera* camera) {
  const Canvas* canvas = element.GetComponentInParent<Canvas>();
  if (canvas && canvas->screenSpace()) return Vec3{screenPoint.x, screenPoint.y, 0};
  const Camera* cam = camera ? camera : Camera::main();
  if (!cam) return std::nullopt;
  return cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
}

std::optional<Vec2> RectTransform::WorldToLocalPoint(Vec3 worldPoint) const {
  const Affine& m = gameObject().LocalToWorld();
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return std::nullopt;  // scaled to nothing
  return m.Inverse().Apply(worldPoint).xy();
}

std::optional<Vec2> RectTransform::ScreenPointToLocal(Vec2 screenPoint, const Camera* camera) const {
  std::optional<Vec3> world = ScreenToUIWorld(gameObject(), screenPoint, camera);
  if (!world) return std::nullopt;
  return WorldToLocalPoint(*world);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint, const Camera* camera) const {
  std::optional<Vec2> local = ScreenPointToLocal(screenPoint, camera);
  return local && rect().Contains(*local);
}

bool RectTransform::ContainsWorldPoint(Vec3 worldPoint) const {
  RectTransform* p = parentRect();
  return ContainsWorldPointIn(worldPoint, p ? p->size() : Vec2{});
}

bool RectTransform::ContainsWorldPointIn(Vec3 worldPoint, Vec2 parentSize) const {
  std::optional<Vec2> local = WorldToLocalPoint(worldPoint);
  return local && RectIn(parentSize).Contains(*local);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  Rect r = rect();
  const Affine& m = gameObject().LocalToWorld();
  corners[0] = m.Apply({r.x, r.y, 0});
  corners[1] = m.Apply({r.x, r.y + r.height, 0});
  corners[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
  corners[3] = m.Apply({r.x + r.width, r.y, 0});
}

}  // namespace pw
