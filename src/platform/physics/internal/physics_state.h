#pragma once
// Internal to the physics files: the Box2D world behind PhysicsWorld and the links between the
// components and their Box2D bodies and fixtures.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/physics.h"
#include "platform/physics/internal/physics_contacts.h"
#include "platform/physics/internal/physics_geometry.h"

namespace pw {

// A registered collider (enabled, on an active object) and its fixture.
struct ColliderLink {
  PhysicsState* owner = nullptr;
  Collider2D* collider = nullptr;
  b2Body* ownBody = nullptr;     // the static body of a collider without a Rigidbody2D
  Affine ownBodyWorld{};         // its object's world matrix when ownBody was placed
  // The collider's attachedRigidbody, kept until a parent or a registration changes (or it dies).
  Ref<Rigidbody2D> rigidbody;
  bool rigidbodyFound = false;
  std::uint64_t rigidbodyParents = 0, rigidbodyRegistrations = 0;  // when it was looked up; 0: never
  b2Fixture* fixture = nullptr;  // null while the shape is unusable or its body missing
  ShapeGeometry built;           // what `fixture` was made of
  // The inputs of the last shape check, to skip unchanged colliders.
  b2Body* checkedBody = nullptr;  // null: check again
  ColliderOutline outline;
  Affine objectWorld{};
  b2Transform bodyTransform{b2Vec2(0, 0), b2Rot(0)};
  bool errorReported = false;
};

// A Rigidbody2D's body and the settings last applied to it.
struct BodyLink {
  PhysicsState* owner = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  b2Body* body = nullptr;
  Affine syncedWorld{};  // the object's world matrix when the body and the object last agreed
  b2Vec2 syncedPosition{0, 0};
  float syncedAngle = 0;
  RigidbodyType2D type{};
  float gravityScale = 1;
  RigidbodySleepMode2D sleepMode{};
  bool simulated = true, freezeRotation = false;
  Vec2 velocity{};
  float angularVelocity = 0;
  bool fresh = true;    // made since the last step: its sleep mode still decides whether it sleeps
  bool moving = false;  // MovePosition asked for `moveTarget` in the next step
  Vec2 moveTarget{};
};

class PhysicsState : private b2ContactListener {
 public:
  PhysicsState();
  ~PhysicsState() override;

  // Registration, from the components' OnEnable / OnDisable and destructors.
  void Add(Collider2D& c);
  void Remove(Collider2D& c, bool reportExits);
  void Add(Rigidbody2D& rb);
  void Remove(Rigidbody2D& rb);
  static PhysicsState* Current();  // the running engine's, or null

  // Brings bodies and fixtures up to date with the transforms and component fields.
  void SyncTransforms();
  // The same before a query, once per query burst (Physics2D::QueryBurst).
  void SyncForQuery();
  void BeginBurst() { ++burstDepth_; }
  void EndBurst() {
    if (--burstDepth_ == 0) burstSynced_ = false;
  }
  void Step(float dt);

  b2World& world() { return world_; }
  // Each fixture's user data is its ColliderLink.
  static Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<ColliderLink*>(f->GetUserData().pointer)->collider;
  }
  // The box around every fixture (empty: false); worked out once after each sync or step.
  bool WorldBounds(b2AABB& out) const;

  // Lists the queries fill and reuse, so that a query allocates nothing once they have grown.
  struct Scratch {
    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> colliders;
    std::vector<b2Fixture*> fixtures;
  };
  Scratch& scratch() { return scratch_; }

 private:
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  // A collider or body came or went: the next query syncs, and the world's box is worked out again.
  void RegistrationChanged() {
    burstSynced_ = false;
    boundsKnown_ = false;
    ++registrations_;
  }
  Rigidbody2D* RigidbodyOf(ColliderLink& link) const;
  void SyncBody(BodyLink& link);
  void SyncCollider(ColliderLink& link);
  // The body a collider belongs to (its object's world matrix given), made or moved as needed.
  b2Body* BodyFor(ColliderLink& link, const Affine& world, bool& wake);
  void ReportOutlineError(ColliderLink& link, const ColliderOutline& outline);
  void MakeFixture(ColliderLink& link, b2Body& body, const ShapeGeometry& geometry, bool wake);
  void DestroyFixture(ColliderLink& link);
  void WriteBack(BodyLink& link);
  std::vector<Touch> Touching();
  void AddKinematicTriggerTouches(std::vector<Touch>& out);

  b2World world_;
  std::vector<std::unique_ptr<ColliderLink>> colliders_;
  std::vector<std::unique_ptr<BodyLink>> bodies_;
  ContactTracker contacts_;
  Scratch scratch_;
  std::uint64_t registrations_ = 1;  // counts the registration changes
  int burstDepth_ = 0;
  bool burstSynced_ = false;  // a query of the burst has synced since the last registration change
  mutable bool boundsKnown_ = false, boundsAny_ = false;
  mutable b2AABB bounds_{};
  // Relative velocity of each touching contact before this step's solver ran.
  std::unordered_map<const b2Contact*, b2Vec2> approach_;
};

// Calls f(fixture) for each fixture whose box overlaps `box`.
template <class F>
void ForEachFixtureIn(const b2World& world, const b2AABB& box, F f) {
  struct Callback : b2QueryCallback {
    F& f;
    explicit Callback(F& fn) : f(fn) {}
    bool ReportFixture(b2Fixture* fixture) override {
      f(fixture);
      return true;
    }
  } callback(f);
  world.QueryAABB(&callback, box);
}

}  // namespace pw
