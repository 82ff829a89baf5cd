/*
 * Ties colliders to the physics world and turns their fields into local outlines. OnEnable
 * registers a collider; OnDisable and the destructor take it out through link_. OverlapPoint and
 * bounds() build the outline anew and place it with the object's current transform, so they see
 * changed fields at once.
 */
#include <string>

#include "platform/core/game_object.h"
#include "platform/physics/internal/physics_state.h"

namespace pw {

PW_SCRIPT(Collider2D, isTrigger, offset)

Collider2D::~Collider2D() {
  // Goes through the link's owner, not Current(), to reach the state that registered this
  // collider. A null link means there is nothing to remove.
  if (link_) link_->owner->Remove(*this, false);
}

void Collider2D::OnEnable() {
  if (PhysicsState* state = PhysicsState::Current()) state->Add(*this);
}

void Collider2D::OnDisable() {
  if (link_) link_->owner->Remove(*this, true);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  ShapeGeometry g;
  // The order matters: PlaceOutline fills `g`, and GeometryContains may read it only if that
  // succeeded. An unregistered collider contains no point.
  return link_ && PlaceOutline(Outline(), gameObject().LocalToWorld(), g) && GeometryContains(g, ToB2(worldPoint));
}

Bounds2D Collider2D::bounds() const { return OutlineBounds(Outline(), gameObject().LocalToWorld()); }

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) { t.Base<Collider2D>(); }
PW_SCRIPT(BoxCollider2D, size)

ColliderOutline BoxCollider2D::Outline() const {
  ColliderOutline o;
  o.kind = ColliderOutline::Kind::Polygon;
  Vec2 h = size / 2;
  // Corners run counter-clockwise from the lower left: size (2, 1) without offset gives (-1,
  // -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
  o.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{-h.x, h.y}};
  o.count = 4;
  return o;
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) { t.Base<Collider2D>(); }
PW_SCRIPT(CircleCollider2D, radius)

ColliderOutline CircleCollider2D::Outline() const {
  ColliderOutline o;
  o.kind = ColliderOutline::Kind::Circle;
  o.center = offset;
  o.radius = radius;
  return o;
}

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) { t.Base<Collider2D>(); }
PW_SCRIPT(PolygonCollider2D, points)

ColliderOutline PolygonCollider2D::Outline() const {
  ColliderOutline o;
  int n = static_cast<int>(points.size());
  // The upper limit also keeps the loop below inside the fixed array. The early return leaves
  // `kind` at Invalid.
  if (n < 3 || n > ColliderOutline::kMaxPoints) {
    o.error = "a polygon needs 3 to " + std::to_string(ColliderOutline::kMaxPoints) + " points, this one has " +
              std::to_string(n);
    return o;
  }
  o.kind = ColliderOutline::Kind::Polygon;
  // Points are copied in the order given; convexity is not examined here.
  for (int i = 0; i < n; ++i) o.points[i] = offset + points[i];
  o.count = n;
  return o;
}

}  // namespace pw
