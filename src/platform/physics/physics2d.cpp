/*
 * Answers point, ray, sweep and overlap queries against the Box2D world. Each query first syncs
 * the fixtures with the transforms, then gathers candidates from the broad phase or a ray cast,
 * filters them by layer and exact shape, and sorts what is left. Overlaps come back in topmost
 * order and casts by distance with topmost order for ties, so the single-result queries simply
 * take the first element. Casts add colliders that overlap the start as hits at distance 0,
 * because Box2D's own casts leave those out.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <box2d/b2_distance.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/internal/physics_state.h"
#include "platform/graphics/sprite_renderer.h"

namespace pw {

namespace {

// Mask 5 selects layers 0 and 2. The range check comes first because shifting by a negative amount
// or by 32 and more is undefined; a layer outside 0 to 31 matches no mask, not even -1.
bool InMask(const Collider2D& c, int layerMask) {
  int layer = c.gameObject().layer;
  return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u);
}

// ---- topmost order ----

struct PickOrder {
  float z;
  int sortingOrder;
  std::vector<int> path;  // root index, then sibling indices down to the object
  // Index in the object's component list; it decides between two colliders on the same object.
  int component;
};

// Collects all sort keys of a collider up front, so that comparing two of them needs no walk
// through the hierarchy.
PickOrder OrderOf(const Collider2D& c, const std::vector<GameObject*>& roots) {
  const GameObject& object = c.gameObject();
  const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
  PickOrder order{object.position().z, sprite ? sprite->sortingOrder : 0, {}, 0};
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i].get() == &c) order.component = static_cast<int>(i);
  const GameObject* o = &object;
  // Climbs from the object to its root, so the path is built backwards and reversed below. The
  // second child of the first child of root 3 ends up as {3, 0, 1}.
  for (; o->parent(); o = o->parent()) order.path.push_back(o->GetSiblingIndex());
  // A root that is not in the list gets roots.size() and so counts as last in the hierarchy.
  order.path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
  std::reverse(order.path.begin(), order.path.end());
  return order;
}

// True when p lies above q. Paths compare element by element, with the longer one greater on a
// shared prefix: {3, 0} beats {3}, so a child wins over its parent, and {4} beats both.
bool TopmostFirst(const PickOrder& p, const PickOrder& q) {
  if (p.z != q.z) return p.z < q.z;
  if (p.sortingOrder != q.sortingOrder) return p.sortingOrder > q.sortingOrder;
  if (p.path != q.path) return p.path > q.path;  // a descendant comes after its ancestors
  return p.component > q.component;
}

void SortTopmostFirst(std::vector<Collider2D*>& colliders) {
  if (colliders.size() < 2) return;
  std::vector<GameObject*> roots = Engine::Get().Roots();
  // Keys are computed once per collider, not once per comparison.
  std::vector<std::pair<PickOrder, Collider2D*>> keyed;
  for (Collider2D* c : colliders) keyed.emplace_back(OrderOf(*c, roots), c);
  std::sort(keyed.begin(), keyed.end(), [](auto& p, auto& q) { return TopmostFirst(p.first, q.first); });
  for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].second;
}

void SortNearestFirst(std::vector<RaycastHit2D>& hits) {
  if (hits.size() < 2) return;
  std::vector<GameObject*> roots = Engine::Get().Roots();
  std::vector<std::pair<PickOrder, RaycastHit2D>> keyed;
  for (const RaycastHit2D& h : hits) keyed.emplace_back(OrderOf(*h.collider, roots), h);
  std::sort(keyed.begin(), keyed.end(), [](auto& p, auto& q) {
    // Exact comparison keeps the ordering consistent for std::sort. Start overlaps all have
    // distance 0 and so fall through to the topmost order.
    if (p.second.distance != q.second.distance) return p.second.distance < q.second.distance;
    return TopmostFirst(p.first, q.first);
  });
  for (size_t i = 0; i < keyed.size(); ++i) hits[i] = keyed[i].second;
}

// ---- shared pieces of the queries ----

bool ValidQuery(Vec2 origin, Vec2 direction, float distance) {
  // An infinite distance is allowed, since Reach cuts it to a finite length.
  return IsFinite(origin) && IsFinite(direction) && !std::isnan(distance);
}

// How far a query needs to reach: the distance asked for, cut where no collider can be
// (Box2D needs finite rays). `pad` is the query shape's own reach.
float Reach(PhysicsState& s, b2Vec2 origin, float distance, float pad) {
  b2AABB box;
  // Without fixtures there is nothing to reach, and the caller then skips the cast.
  if (!(distance > 0) || !s.WorldBounds(box)) return 0;
  float far = 0;
  // The farthest corner of the world box bounds the distance to any fixture.
  for (b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                        b2Vec2(box.upperBound.x, box.lowerBound.y)})
    far = std::max(far, b2Distance(origin, corner));
  // The extra unit keeps the farthest surface clear of the very end of the cast. With the far
  // corner at 10 and a pad of 0.5, an infinite distance becomes 11.5, while a distance of 4 stays
  // 4.
  return std::min(distance, far + pad + 1);
}

// Relative to the distance asked for, not the shortened cast: a hit at 2 of 8 gives 0.25.
float FractionOf(float hitDistance, float distance) { return std::isinf(distance) ? 0 : hitDistance / distance; }

RaycastHit2D StartHit(Collider2D* c, Vec2 origin, Vec2 dir) { return {c, origin, -dir, 0, 0}; }

// Expects synced transforms. The tree returns fixtures whose box holds the point, and TestPoint
// then decides on the real shape. A collider has at most one fixture, so none is listed twice.
std::vector<Collider2D*> CollidersAt(PhysicsState& s, b2Vec2 p, int layerMask) {
  std::vector<Collider2D*> out;
  ForEachFixtureIn(s.world(), b2AABB{p, p}, [&](b2Fixture* f) {
    Collider2D* c = PhysicsState::ColliderOf(f);
    if (InMask(*c, layerMask) && f->TestPoint(p)) out.push_back(c);
  });
  SortTopmostFirst(out);
  return out;
}

// The shape's box narrows the candidates before the exact overlap test. Like CollidersAt, it
// leaves syncing to the caller.
std::vector<Collider2D*> CollidersOverlapping(PhysicsState& s, const b2Shape& shape, const b2Transform& xf,
                                              int layerMask) {
  std::vector<Collider2D*> out;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  ForEachFixtureIn(s.world(), box, [&](b2Fixture* f) {
    Collider2D* c = PhysicsState::ColliderOf(f);
    if (InMask(*c, layerMask) && b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
      out.push_back(c);
  });
  SortTopmostFirst(out);
  return out;
}

// Calls f(fixture, point, normal, fraction) for the fixtures along p1-p2, in no order; f returns
// what b2RayCastCallback::ReportFixture does.
template <class F>
void RayCastEach(const b2World& world, b2Vec2 p1, b2Vec2 p2, F f) {
  struct Callback : b2RayCastCallback {
    F& f;
    explicit Callback(F& fn) : f(fn) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      return f(fixture, point, normal, fraction);
    }
  } callback(f);
  world.RayCast(&callback, p1, p2);
}

std::vector<RaycastHit2D> RayHits(PhysicsState& s, Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  s.SyncTransforms();
  if (!ValidQuery(origin, direction, distance)) return hits;
  Vec2 dir = direction.Normalized();
  b2Vec2 p1 = ToB2(origin);
  std::vector<Collider2D*> inside = CollidersAt(s, p1, layerMask);  // b2World::RayCast skips these
  for (Collider2D* c : inside) hits.push_back(StartHit(c, origin, dir));
  // The length really cast, which may be shorter than `distance`. A zero direction gives 0,
  // leaving only the start hits.
  float length = dir == Vec2{} ? 0 : Reach(s, p1, distance, 0);
  b2Vec2 p2 = p1 + length * ToB2(dir);
  // Box2D asserts on a ray without length.
  if ((p2 - p1).LengthSquared() > 0) {
    RayCastEach(s.world(), p1, p2, [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
      Collider2D* c = PhysicsState::ColliderOf(f);
      // Returning -1 tells Box2D to ignore this fixture and carry on. Colliders in `inside`
      // already have their start hit and must not appear twice.
      if (!InMask(*c, layerMask) || std::find(inside.begin(), inside.end(), c) != inside.end()) return -1.f;
      // Box2D's fraction refers to the cast length. With 40 asked for, a cast cut to 20 and a
      // fraction of 0.25, the hit is at distance 5 and its reported fraction is 0.125.
      float d = fraction * length;
      hits.push_back({c, ToVec2(point), ToVec2(normal), d, FractionOf(d, distance)});
      return 1.f;  // go on without clipping: every hit is wanted
    });
  }
  SortNearestFirst(hits);
  return hits;
}

// Sweeps `shape` (placed at `origin`) along the direction.
std::vector<RaycastHit2D> ShapeHits(PhysicsState& s, const b2Shape& shape, Vec2 origin, Vec2 direction, float distance,
                                    int layerMask) {
  std::vector<RaycastHit2D> hits;
  s.SyncTransforms();
  if (!ValidQuery(origin, direction, distance)) return hits;
  Vec2 dir = direction.Normalized();
  // No rotation here, because BoxShape has already turned its corners.
  b2Transform xf(ToB2(origin), b2Rot(0));
  b2AABB start;
  shape.ComputeAABB(&start, xf, 0);
  // Half the diagonal of the start box, the most the centred shape can extend from its origin: 2.5
  // for a box of 3 by 4.
  float pad = (start.upperBound - start.lowerBound).Length() / 2;
  float length = dir == Vec2{} ? 0 : Reach(s, xf.p, distance, pad);
  b2Vec2 translation = length * ToB2(dir);
  b2AABB swept = start;
  // The shape moves straight and does not turn, so the box around its start and end covers the
  // whole sweep.
  swept.Combine(b2AABB{start.lowerBound + translation, start.upperBound + translation});

  std::vector<b2Fixture*> candidates;
  ForEachFixtureIn(s.world(), swept, [&](b2Fixture* f) {
    if (InMask(*PhysicsState::ColliderOf(f), layerMask)) candidates.push_back(f);
  });
  for (b2Fixture* f : candidates) {
    Collider2D* c = PhysicsState::ColliderOf(f);
    const b2Transform& bodyXf = f->GetBody()->GetTransform();
    // b2ShapeCast reports nothing for shapes that already overlap: those are start hits.
    if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, bodyXf)) {
      hits.push_back(StartHit(c, origin, dir));
      continue;
    }
    // With nothing to sweep, only start overlaps count.
    if (length <= 0) continue;
    // The fixture is A and stays still; the query shape is B and carries the translation. lambda
    // is therefore the part of `translation` covered before contact, and times `length` it gives
    // the distance.
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&shape, 0);
    in.transformA = bodyXf;
    in.transformB = xf;
    in.translationB = translation;
    b2ShapeCastOutput out;
    // False means that the sweep passes this fixture by, although its box was in the searched
    // area.
    if (!b2ShapeCast(&out, &in)) continue;
    float d = out.lambda * length;
    hits.push_back({c, ToVec2(out.point), ToVec2(out.normal), d, FractionOf(d, distance)});
  }
  SortNearestFirst(hits);
  return hits;
}

// Half extents ignore the sign of the size. The angle goes into the corners, so callers place the
// box with an unrotated transform; an angle that is not finite counts as 0.
b2PolygonShape BoxShape(Vec2 size, float angleDegrees) {
  // A box thinner than Box2D's slop would be degenerate.
  float hx = std::max(std::fabs(size.x) / 2, b2_linearSlop), hy = std::max(std::fabs(size.y) / 2, b2_linearSlop);
  b2PolygonShape box;
  box.SetAsBox(hx, hy, b2Vec2(0, 0), std::isfinite(angleDegrees) ? angleDegrees * kDegToRad : 0);
  return box;
}

// A negative or non-finite radius becomes 0, which makes the query shape a single point.
b2CircleShape CircleShape(float radius) {
  b2CircleShape circle;
  circle.m_radius = std::isfinite(radius) ? std::max(radius, 0.f) : 0;
  return circle;
}

// Null for a null collider, so gameObject() can be called on an empty hit.
GameObject* BodyObjectOf(Collider2D* c) {
  if (!c) return nullptr;
  Rigidbody2D* rb = c->attachedRigidbody();
  return rb ? &rb->gameObject() : &c->gameObject();
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return BodyObjectOf(collider); }
GameObject* Collision2D::gameObject() const { return BodyObjectOf(collider); }

// Throws instead of returning null, so the queries can use the reference without a check.
PhysicsState& Physics2D::State() {
  PhysicsState* s = PhysicsState::Current();
  if (!s) throw std::logic_error("Physics2D: no engine is running");
  return *s;
}

// Gathers and sorts every hit before taking the nearest; no hit gives a RaycastHit2D that converts
// to false.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  return RayHits(State(), origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   int layerMask) {
  // The temporary shape lives until ShapeHits returns, and the hits hold no reference to it.
  return ShapeHits(State(), CircleShape(radius), origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, int layerMask) {
  return ShapeHits(State(), BoxShape(size, angleDegrees), origin, direction, distance, layerMask);
}

// Null when no collider in the mask contains the point.
Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  PhysicsState& s = State();
  s.SyncTransforms();
  // Checked before the point reaches Box2D; a non-finite one finds nothing.
  if (!IsFinite(point)) return {};
  return CollidersAt(s, ToB2(point), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
  PhysicsState& s = State();
  s.SyncTransforms();
  if (!IsFinite(center)) return {};
  // The circle is built around its own origin, and the transform moves it to `center`.
  return CollidersOverlapping(s, CircleShape(radius), b2Transform(ToB2(center), b2Rot(0)), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
  PhysicsState& s = State();
  s.SyncTransforms();
  if (!IsFinite(center)) return {};
  // The transform only moves the box; passing the angle here as well would turn it twice.
  return CollidersOverlapping(s, BoxShape(size, angleDegrees), b2Transform(ToB2(center), b2Rot(0)), layerMask);
}

}  // namespace pw
