/*
 * Answers ray, cast and overlap queries against the Box2D world kept by PhysicsState. Each query
 * first syncs that world with the objects, then turns away unusable positions, gathers fixtures,
 * filters them by layer and tests their real shapes. Cast hits come out nearest first, with ties
 * settled by the topmost order, which compares z, sortingOrder and place in the hierarchy.
 * OverlapPoint and the casts into a span work in scratch lists shared through PhysicsState, so the
 * next query overwrites them. Without a running engine State() throws.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>

#include <box2d/b2_distance.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/internal/physics_state.h"
#include "platform/graphics/sprite_renderer.h"

namespace pw {

namespace {

// A layer outside 0 to 31 matches no mask, not even -1, which also keeps the shift in range. Layer
// 3 with mask 8 gives 8 >> 3 = 1, a match.
bool InMask(const Collider2D& c, int layerMask) {
  int layer = c.gameObject().layer;
  return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u);
}

// ---- topmost order ----

// A number that orders an object's scene: the active scene's objects come before the
// persistent scene's.
int SceneRank(const GameObject& o) { return o.scene() == &Engine::Get().persistentScene() ? 1 : 0; }

int Depth(const GameObject* o) {
  int depth = 0;
  for (; o->parent(); o = o->parent()) ++depth;
  return depth;
}

int ComponentIndex(const Collider2D& c) {
  const auto& components = c.gameObject().components();
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i].get() == &c) return static_cast<int>(i);
  return 0;
}

// Whether p comes later than q in hierarchy order: a descendant after its ancestors, later
// siblings after earlier ones, the persistent scene last, on one object the later component.
// Walks the two parent chains; allocates nothing.
bool LaterInHierarchy(const Collider2D& p, const Collider2D& q) {
  const GameObject* a = &p.gameObject();
  const GameObject* b = &q.gameObject();
  // On one object the order of the components decides. A collider compared with itself gives
  // false, as std::sort requires.
  if (a == b) return ComponentIndex(p) > ComponentIndex(q);
  int da = Depth(a), db = Depth(b);
  // Lift the deeper object to the other's depth. If it lands on the other object, that one is its
  // ancestor, and a descendant counts as later.
  for (; da > db; --da) {
    a = a->parent();
    if (a == b) return true;  // p is below q
  }
  for (; db > da; --db) {
    b = b->parent();
    if (b == a) return false;  // q is below p
  }
  // At equal depth both climb together until they are siblings, at the latest as roots, whose
  // parents are both null. For A/B/x and A/C/y this stops at B and C, and their sibling indices
  // decide.
  while (a->parent() != b->parent()) {
    a = a->parent();
    b = b->parent();
  }
  // Roots of different scenes share no sibling order, so the scene is compared first.
  if (!a->parent() && SceneRank(*a) != SceneRank(*b)) return SceneRank(*a) > SceneRank(*b);
  return a->GetSiblingIndex() > b->GetSiblingIndex();
}

// True when p is nearer the top. Each key counts only when the one before it ties exactly, so the
// hierarchy is walked only at equal z and equal sortingOrder.
bool TopmostFirst(const Collider2D& p, const Collider2D& q) {
  float pz = p.gameObject().position().z, qz = q.gameObject().position().z;
  if (pz != qz) return pz < qz;
  const SpriteRenderer* ps = p.gameObject().GetComponent<SpriteRenderer>();
  const SpriteRenderer* qs = q.gameObject().GetComponent<SpriteRenderer>();
  int po = ps ? ps->sortingOrder : 0, qo = qs ? qs->sortingOrder : 0;
  if (po != qo) return po > qo;
  return LaterInHierarchy(p, q);
}

bool AboveOf(const Collider2D* p, const Collider2D* q) { return TopmostFirst(*p, *q); }

void SortTopmostFirst(std::vector<Collider2D*>& colliders) {
  std::sort(colliders.begin(), colliders.end(), AboveOf);
}

// The first `wanted` hits in their places, nearest first (the order is total: the rest need no sort).
void SortNearestFirst(std::vector<RaycastHit2D>& hits, size_t wanted) {
  auto nearer = [](const RaycastHit2D& p, const RaycastHit2D& q) {
    if (p.distance != q.distance) return p.distance < q.distance;
    return p.collider != q.collider && TopmostFirst(*p.collider, *q.collider);
  };
  // A single Raycast wants 1 hit, so a partial sort finds it without ordering the rest. Entries
  // past `wanted` are left in no particular order.
  if (wanted < hits.size())
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(wanted), hits.end(), nearer);
  else
    std::sort(hits.begin(), hits.end(), nearer);
}

// ---- shared pieces of the queries ----

bool ValidQuery(Vec2 origin, Vec2 direction, float distance) {
  return IsFinite(origin) && IsFinite(direction) && !std::isnan(distance);
}

// How far a query needs to reach: the distance asked for, cut where no collider can be
// (Box2D needs finite rays). `pad` is the query shape's own reach.
float Reach(PhysicsState& s, b2Vec2 origin, float distance, float pad) {
  b2AABB box;
  // The negated comparison makes zero, negative and NaN distances all give 0, as does a world with
  // no fixtures.
  if (!(distance > 0) || !s.WorldBounds(box)) return 0;
  float far = 0;
  for (b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                        b2Vec2(box.upperBound.x, box.lowerBound.y)})
    far = std::max(far, b2Distance(origin, corner));
  // No collider lies beyond the farthest corner, and the extra 1 is a margin. With a box from (0,
  // 0) to (3, 4), origin (0, 0) and no pad, an infinite distance becomes 5 + 1 = 6, while a
  // distance of 2 stays 2.
  return std::min(distance, far + pad + 1);
}

// Callers come here only after a cast with positive length, which needs a positive distance, so
// this never divides by zero.
float FractionOf(float hitDistance, float distance) { return std::isinf(distance) ? 0 : hitDistance / distance; }

RaycastHit2D StartHit(Collider2D* c, Vec2 origin, Vec2 dir) { return {c, origin, -dir, 0, 0}; }

// The colliders containing a point, in no order.
void UnsortedCollidersAt(PhysicsState& s, b2Vec2 p, int layerMask, std::vector<Collider2D*>& out) {
  out.clear();
  // The query box has no size: it yields fixtures whose bounding boxes hold the point, and
  // TestPoint then checks the real shape. A collider has at most one fixture, so it is listed
  // once.
  ForEachFixtureIn(s.world(), b2AABB{p, p}, [&](b2Fixture* f) {
    Collider2D* c = PhysicsState::ColliderOf(f);
    if (InMask(*c, layerMask) && f->TestPoint(p)) out.push_back(c);
  });
}

void CollidersAt(PhysicsState& s, b2Vec2 p, int layerMask, std::vector<Collider2D*>& out) {
  UnsortedCollidersAt(s, p, layerMask, out);
  SortTopmostFirst(out);
}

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

// The hits of a ray into `hits` (emptied first), the first `wanted` of them nearest first.
void RayHits(PhysicsState& s, std::vector<RaycastHit2D>& hits, Vec2 origin, Vec2 direction, float distance,
             int layerMask, size_t wanted = SIZE_MAX) {
  hits.clear();
  s.SyncForQuery();
  if (!ValidQuery(origin, direction, distance)) return;
  Vec2 dir = direction.Normalized();
  b2Vec2 p1 = ToB2(origin);
  std::vector<Collider2D*>& inside = s.scratch().colliders;
  UnsortedCollidersAt(s, p1, layerMask, inside);  // b2World::RayCast skips these
  for (Collider2D* c : inside) hits.push_back(StartHit(c, origin, dir));
  float length = dir == Vec2{} ? 0 : Reach(s, p1, distance, 0);
  b2Vec2 p2 = p1 + length * ToB2(dir);
  // Box2D asserts that a ray has length. Testing the end points rather than `length` also catches
  // a short ray that rounds away when the origin is far out.
  if ((p2 - p1).LengthSquared() > 0) {
    RayCastEach(s.world(), p1, p2, [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
      Collider2D* c = PhysicsState::ColliderOf(f);
      // Returning -1 tells Box2D to ignore this fixture and go on. A collider holding the start is
      // already a start hit and must not be listed twice.
      if (!InMask(*c, layerMask) || std::find(inside.begin(), inside.end(), c) != inside.end()) return -1.f;
      // Box2D's fraction refers to the cut ray, not to the distance asked for. With length 6,
      // distance 12 and fraction 0.5, d is 3 and the hit's own fraction is 3 / 12 = 0.25.
      float d = fraction * length;
      hits.push_back({c, ToVec2(point), ToVec2(normal), d, FractionOf(d, distance)});
      return 1.f;  // go on without clipping: every hit is wanted
    });
  }
  SortNearestFirst(hits, wanted);
}

// Sweeps `shape` (placed at `origin`) along the direction; the hits, nearest first, into `hits`
// (emptied first).
void ShapeHits(PhysicsState& s, std::vector<RaycastHit2D>& hits, const b2Shape& shape, Vec2 origin, Vec2 direction,
               float distance, int layerMask) {
  hits.clear();
  s.SyncForQuery();
  if (!ValidQuery(origin, direction, distance)) return;
  Vec2 dir = direction.Normalized();
  b2Transform xf(ToB2(origin), b2Rot(0));
  b2AABB start;
  shape.ComputeAABB(&start, xf, 0);
  // Half the diagonal of the shape's box, at least as far as the shape reaches: a circle of radius
  // 1 has a 2 by 2 box and gets about 1.41. This relies on the shape being centred on `origin`, as
  // BoxShape and CircleShape make it.
  float pad = (start.upperBound - start.lowerBound).Length() / 2;
  float length = dir == Vec2{} ? 0 : Reach(s, xf.p, distance, pad);
  b2Vec2 translation = length * ToB2(dir);
  b2AABB swept = start;
  // On a diagonal sweep this box also covers corners the shape never passes; the exact cast below
  // drops those candidates.
  swept.Combine(b2AABB{start.lowerBound + translation, start.upperBound + translation});

  std::vector<b2Fixture*>& candidates = s.scratch().fixtures;
  candidates.clear();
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
    if (length <= 0) continue;
    b2ShapeCastInput in;
    // The collider is proxy A, so the point and normal come back on its surface, the normal facing
    // the moving shape. Only proxy B, the query shape, is translated.
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&shape, 0);
    in.transformA = bodyXf;
    in.transformB = xf;
    in.translationB = translation;
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) continue;
    float d = out.lambda * length;
    hits.push_back({c, ToVec2(out.point), ToVec2(out.normal), d, FractionOf(d, distance)});
  }
  SortNearestFirst(hits, SIZE_MAX);
}

// The first hits of the world's scratch list, as many as `results` holds.
int CopyHits(const std::vector<RaycastHit2D>& hits, std::span<RaycastHit2D> results) {
  size_t n = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), n, results.begin());
  return static_cast<int>(n);
}

// The rotation goes into the box's vertices, which is why the callers' transforms keep rotation 0.
// Size (-4, 2) gives half extents 2 and 1, and an angle that is not finite counts as 0.
b2PolygonShape BoxShape(Vec2 size, float angleDegrees) {
  // A box thinner than Box2D's slop would be degenerate.
  float hx = std::max(std::fabs(size.x) / 2, b2_linearSlop), hy = std::max(std::fabs(size.y) / 2, b2_linearSlop);
  b2PolygonShape box;
  box.SetAsBox(hx, hy, b2Vec2(0, 0), std::isfinite(angleDegrees) ? angleDegrees * kDegToRad : 0);
  return box;
}

// A negative or non-finite radius becomes 0, so the circle acts as a point.
b2CircleShape CircleShape(float radius) {
  b2CircleShape circle;
  circle.m_radius = std::isfinite(radius) ? std::max(radius, 0.f) : 0;
  return circle;
}

GameObject* BodyObjectOf(Collider2D* c) {
  if (!c) return nullptr;
  Rigidbody2D* rb = c->attachedRigidbody();
  return rb ? &rb->gameObject() : &c->gameObject();
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return BodyObjectOf(collider); }
GameObject* Collision2D::gameObject() const { return BodyObjectOf(collider); }

// Bursts are counted, so they may nest; only the end of the outermost makes each query sync again.
Physics2D::QueryBurst::QueryBurst() { State().BeginBurst(); }
Physics2D::QueryBurst::~QueryBurst() {
  // The engine may be gone by now, and State() would then throw out of a destructor, so the state
  // is looked up without it.
  if (PhysicsState* s = PhysicsState::Current()) s->EndBurst();
}

PhysicsState& Physics2D::State() {
  PhysicsState* s = PhysicsState::Current();
  if (!s) throw std::logic_error("Physics2D: no engine is running");
  return *s;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  RaycastHit2D first;
  // A span over one local hit asks for just the nearest. With no hit, `first` keeps its null
  // collider and converts to false.
  Raycast(origin, direction, std::span(&first, 1), distance, layerMask);
  return first;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  RayHits(State(), hits, origin, direction, distance, layerMask);
  return hits;
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   int layerMask) {
  std::vector<RaycastHit2D> hits;
  ShapeHits(State(), hits, CircleShape(radius), origin, direction, distance, layerMask);
  return hits;
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  ShapeHits(State(), hits, BoxShape(size, angleDegrees), origin, direction, distance, layerMask);
  return hits;
}

int Physics2D::Raycast(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance, int layerMask) {
  PhysicsState& s = State();
  // Passing results.size() limits the sorting to the hits that can be returned.
  RayHits(s, s.scratch().hits, origin, direction, distance, layerMask, results.size());
  return CopyHits(s.scratch().hits, results);
}

int Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                          int layerMask) {
  PhysicsState& s = State();
  ShapeHits(s, s.scratch().hits, CircleShape(radius), origin, direction, distance, layerMask);
  return CopyHits(s.scratch().hits, results);
}

int Physics2D::BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, std::span<RaycastHit2D> results,
                       float distance, int layerMask) {
  PhysicsState& s = State();
  ShapeHits(s, s.scratch().hits, BoxShape(size, angleDegrees), origin, direction, distance, layerMask);
  return CopyHits(s.scratch().hits, results);
}

// The pointer asks every frame: the scratch list and no sort, so that it allocates nothing.
Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  PhysicsState& s = State();
  s.SyncForQuery();
  if (!IsFinite(point)) return nullptr;
  std::vector<Collider2D*>& inside = s.scratch().colliders;
  UnsortedCollidersAt(s, ToB2(point), layerMask, inside);
  // AboveOf puts the topmost first, so the minimum is the topmost collider.
  auto top = std::min_element(inside.begin(), inside.end(), AboveOf);
  return top == inside.end() ? nullptr : *top;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  PhysicsState& s = State();
  s.SyncForQuery();
  std::vector<Collider2D*> out;
  if (IsFinite(point)) CollidersAt(s, ToB2(point), layerMask, out);
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
  PhysicsState& s = State();
  s.SyncForQuery();
  if (!IsFinite(center)) return {};
  return CollidersOverlapping(s, CircleShape(radius), b2Transform(ToB2(center), b2Rot(0)), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
  PhysicsState& s = State();
  s.SyncForQuery();
  if (!IsFinite(center)) return {};
  return CollidersOverlapping(s, BoxShape(size, angleDegrees), b2Transform(ToB2(center), b2Rot(0)), layerMask);
}

}  // namespace pw
