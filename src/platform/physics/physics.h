#pragma once
// 2D physics as scripts use it: colliders and rigidbodies (collider2d.h, rigidbody2d.h), the
// Physics2D queries, the records passed to contact callbacks, and the world the engine steps.
//
// Contacts. After every physics step (which follows FixedUpdate) each touching pair of colliders
// is reported to every component of both colliders' objects (and of their rigidbodies' objects
// when those differ), enabled or not:
//   OnTriggerEnter2D / Stay2D / Exit2D(other)  when either collider is a trigger,
//   OnCollisionEnter2D / Stay2D / Exit2D(c)    otherwise.
// Enter comes at the first step the two touch, Stay at every later step while they touch, Exit
// once when they part (also when a body stops being simulated), or at once when either collider
// is disabled, destroyed or its object deactivated (scene unloads included). A contact that only
// changes body (a Rigidbody2D added or removed) or shape (scaling) goes on as Stay while the pair
// still reports. Which pairs report (a collider without a Rigidbody2D counts as static):
//   a trigger contact needs at least one non-static body (dynamic or kinematic);
//   a collision contact needs at least one dynamic body;
//   colliders of the same body never touch each other.
// A kinematic trigger over a static collider (a dragged object) is found by an overlap test of
// our own after each step, since Box2D makes no contact between two non-dynamic bodies.
//
// Queries see triggers too, and only the layers in `layerMask` (bit n for GameObject::layer n;
// -1: all). Each query first brings the colliders up to date with the transforms, so an object
// moved in Update is found at its new place at once.
//
// Topmost at a point (OverlapPoint, a Raycast with zero direction, the order of hits at equal
// distance): the collider whose object has the smallest world z (nearest the camera, which looks
// along +z); at equal z the higher SpriteRenderer::sortingOrder on the collider's object (0
// without one); then the later in hierarchy order (depth first; the persistent scene's objects
// come last; a later component of the same object wins).
//
// Units are world units (1 unit = 100 sprite pixels). Colliders under an overlay canvas are in
// screen pixels: queries work the same, but Box2D's contact tolerances (0.005 units) are tiny
// there and it moves a simulated body at most 2 units per step (100 units/s), so such colliders
// serve point picks and transform-moved triggers rather than simulated motion.
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/core/math.h"
#include "platform/physics/rigidbody2d.h"

namespace pw {

class GameObject;
class PhysicsState;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};        // where the ray or shape met the collider (the origin for a start overlap)
  Vec2 normal{};       // the collider's surface normal there, facing the query (-direction for a start overlap)
  float distance = 0;  // along the direction from the origin; 0 for a collider overlapping the start
  float fraction = 0;  // distance / the distance asked for (0 when that is infinite)
  // The object of the collider's attached rigidbody, or the collider's own when it has none.
  GameObject* gameObject() const;
  explicit operator bool() const { return collider != nullptr; }
};

// A collision contact as seen by one of its two objects.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other object's collider
  Collider2D* otherCollider = nullptr;  // the receiving object's own collider
  // The other object: that of `collider`'s attached rigidbody, or `collider`'s own.
  GameObject* gameObject() const;
  Vec2 point{};             // a world contact point (the mean of the manifold points)
  Vec2 normal{};            // unit normal from the other collider towards the receiving one
  Vec2 relativeVelocity{};  // the other's velocity minus the receiver's at the contact, before the step resolved it
  // point, normal and relativeVelocity are zero in OnCollisionExit2D.
};

// Queries of the running engine's physics world. Directions need not be unit length; a zero
// direction (or zero distance) reports only what overlaps the start. Hits are sorted nearest
// first, ties (such as every start overlap, at distance 0) topmost first.
struct Physics2D {
  static constexpr int AllLayers = -1;

  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY, int layerMask = AllLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                              int layerMask = AllLayers);
  static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float distance = INFINITY, int layerMask = AllLayers);
  static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                              float distance = INFINITY, int layerMask = AllLayers);

  // The same casts into the caller's array: the hits nearest first, as many as `results` holds;
  // the result is how many were written. They allocate nothing once the world's working lists
  // have grown to the most hits a cast has met, so they suit a cast every frame.
  static int Raycast(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance = INFINITY,
                     int layerMask = AllLayers);
  static int CircleCast(Vec2 origin, float radius, Vec2 direction, std::span<RaycastHit2D> results,
                        float distance = INFINITY, int layerMask = AllLayers);
  static int BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, std::span<RaycastHit2D> results,
                     float distance = INFINITY, int layerMask = AllLayers);

  // While one lives, the queries bring the colliders up to date with the transforms and fields
  // only once (and again after a collider or body comes or goes): for a run of casts between
  // which the caller moves and changes nothing, as a dragged object's casts of one move.
  class QueryBurst {
   public:
    QueryBurst();
    ~QueryBurst();
    QueryBurst(const QueryBurst&) = delete;
    QueryBurst& operator=(const QueryBurst&) = delete;
  };

  // Colliders containing a point, or overlapping a circle or box; topmost first.
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                int layerMask = AllLayers);

 private:
  static PhysicsState& State();
};

// The Box2D world behind the components; the engine makes one and steps it.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: moves bodies to transforms changed by scripts, simulates, writes dynamic and
  // kinematic bodies back to their objects, then reports the contacts.
  void Step(float dt);

 private:
  friend class PhysicsState;
  std::unique_ptr<PhysicsState> state_;
};

}  // namespace pw
