/*
 * Drags and glides a content object within a view rectangle. OnBeginDrag records where the pointer
 * and the content stood, OnDrag places the content from those two, and LateUpdate measures the
 * drag's speed or, after the release, spends it as a glide. Positions and velocity are in the
 * space of the content's parent, and both drag and glide go through MoveContent, so the same axes
 * and clamping apply to them.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/pointer_event.h"
#include "platform/core/time.h"
#include "platform/ui/ui.h"

namespace pw {

PW_SCRIPT(ScrollRect,
          content, horizontal, vertical, movementType, inertia, decelerationRate, onBeginDrag, onEndDrag)

namespace {

// Below this speed (local units per second) a gliding content stops.
constexpr float kRestSpeed = 1;
// How fast the drag velocity follows the frame's movement (per second).
constexpr float kVelocityFollowRate = 10;

struct Bounds {
  Vec2 min, max;
};

// Takes the extremes of all four corners, since a rotated rectangle's lower left corner need not
// hold its smallest coordinates.
Bounds BoundsIn(const Affine& worldToLocal, const RectTransform& rt) {
  Vec3 corners[4];
  rt.GetWorldCorners(corners);
  Vec2 first = worldToLocal.Apply(corners[0]).xy();
  Bounds b{first, first};
  for (const Vec3& c : corners) {
    Vec2 p = worldToLocal.Apply(c).xy();
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

// The smallest shift that puts [cmin, cmax] over [vmin, vmax] when it is larger, inside it
// when it is smaller.
float AxisOffset(float cmin, float cmax, float vmin, float vmax) {
  float toMin = vmin - cmin, toMax = vmax - cmax;
  // Content [80, 380] over a view [50, 150] gives -30 and -230, so it shifts by -30. Content [0,
  // 300] gives 50 and -150, which lie on either side of 0, so it stays.
  return std::clamp(0.f, std::min(toMin, toMax), std::max(toMin, toMax));
}

}  // namespace

std::optional<Vec2> ScrollRect::PointerInContentSpace(Vec2 screenPoint) const {
  GameObject& moved = content->gameObject();
  std::optional<Vec3> world = ScreenToUIWorld(moved, screenPoint);
  if (!world) return std::nullopt;
  GameObject* space = moved.parent();
  return space ? space->InverseTransformPoint(*world).xy() : world->xy();
}

Vec2 ScrollRect::ClampOffset() const {
  auto* view = gameObject().GetComponent<RectTransform>();
  if (movementType == MovementType::Unrestricted || !view || !content) return {};
  GameObject* space = content->gameObject().parent();
  Affine toLocal = space ? space->WorldToLocal() : Affine{};
  Bounds c = BoundsIn(toLocal, *content), v = BoundsIn(toLocal, *view);
  return {horizontal ? AxisOffset(c.min.x, c.max.x, v.min.x, v.max.x) : 0,
          vertical ? AxisOffset(c.min.y, c.max.y, v.min.y, v.max.y) : 0};
}

Vec2 ScrollRect::MoveContent(Vec2 target) {
  GameObject& moved = content->gameObject();
  Vec3 lp = moved.localPosition();
  Vec3 next{horizontal ? target.x : lp.x, vertical ? target.y : lp.y, lp.z};
  if (!(next == lp)) moved.SetLocalPosition(next);
  // The move has to come first, because ClampOffset measures the content's corners where they now
  // stand.
  Vec2 offset = ClampOffset();
  if (offset.x != 0 || offset.y != 0) moved.SetLocalPosition(next + Vec3{offset.x, offset.y, 0});
  return offset;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!content) return;
  std::optional<Vec2> pointer = PointerInContentSpace(e.position);
  if (!pointer) return;
  dragging_ = true;
  velocity = {};
  dragStartPointer_ = *pointer;
  dragStartContent_ = content->gameObject().localPosition().xy();
  lastContent_ = dragStartContent_;
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  std::optional<Vec2> pointer = PointerInContentSpace(e.position);
  if (!pointer) return;
  // Measured from the start of the drag and not from the last event, so the clamp's pushes do not
  // add up and the content meets the pointer again when it returns.
  MoveContent(dragStartContent_ + (*pointer - dragStartPointer_));
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::OnDisable() {
  // Switched off mid-drag: the drag ends here, as no release will reach it.
  if (!dragging_) return;
  dragging_ = false;
  velocity = {};
  onEndDrag.Invoke();
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::deltaTime();
  Vec2 now = content->gameObject().localPosition().xy();
  if (dragging_) {
    if (dt > 0) {
      Vec2 frameVelocity = (now - lastContent_) / dt;
      // Blends in a share of dt * 10: a frame of 0.02 s takes 20% of the new speed, and one of 0.1
      // s or longer takes all of it.
      velocity = velocity + (frameVelocity - velocity) * std::min(1.f, dt * kVelocityFollowRate);
    }
  } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
    // With dt as the exponent the decay does not depend on the frame rate: at 0.135, two steps of
    // 0.5 s leave the same 13.5% as one of 1 s.
    float decay = std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    velocity = velocity * decay;
    if (std::fabs(velocity.x) < kRestSpeed) velocity.x = 0;
    if (std::fabs(velocity.y) < kRestSpeed) velocity.y = 0;
    Vec2 offset = MoveContent(now + velocity * dt);
    if (offset.x != 0) velocity.x = 0;
    if (offset.y != 0) velocity.y = 0;
  } else {
    velocity = {};
    // Clamps even at rest, so that the content is brought back when it or the view changes size.
    MoveContent(now);
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  lastContent_ = content->gameObject().localPosition().xy();
}

}  // namespace pw
