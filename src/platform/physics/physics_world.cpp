/*
 * Keeps a Box2D world in step with the registered colliders and rigidbodies, steps it and reports
 * contacts. Registration makes a link per component; a rigidbody gets its body at once, a collider
 * its fixture at the next sync. SyncTransforms pushes the fields and transforms that differ from
 * the values remembered in the links. Step syncs, simulates, writes moved bodies back to their
 * objects and then hands the touching pairs to the ContactTracker. The remembered values tell a
 * script's change from the simulation's own, so both directions must update them.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/internal/physics_state.h"

namespace pw {

namespace {

constexpr float kGravity = -9.81f;
constexpr float kFriction = 0.4f;
constexpr float kAngularDamping = 0.05f;

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

// The physics pose ignores z.
bool SameMatrix(const Affine& p, const Affine& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

bool SameTransform(const b2Transform& p, const b2Transform& q) {
  return p.p == q.p && p.q.s == q.q.s && p.q.c == q.q.c;
}

// A body's pose from its object's world matrix: the origin and the direction of the x axis.
struct Pose {
  b2Vec2 position;
  float angle;
  bool valid() const { return position.IsValid() && std::isfinite(angle); }
};
// Scale drops out of the angle: m.a = 0 with m.b = 2 is a quarter turn, the same as with m.b = 1.
// Scale reaches Box2D through the collider's geometry instead.
Pose PoseOf(const Affine& m) { return {{m.tx, m.ty}, std::atan2(m.b, m.a)}; }

Affine FrameOf(const b2Transform& xf) { return {xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y, 0}; }

b2Vec2 MeanPoint(const b2WorldManifold& wm, int count) {
  b2Vec2 sum(0, 0);
  for (int i = 0; i < count; ++i) sum += wm.points[i];
  return count > 0 ? (1.f / static_cast<float>(count)) * sum : sum;
}

// Box2D updates no contact between two bodies that are not awake: a static body moved or
// reshaped over a sleeping one wakes it.
void WakeBodiesOver(const b2World& world, b2Body& body) {
  if (body.GetType() != b2_staticBody || !body.IsEnabled()) return;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    ForEachFixtureIn(world, f->GetAABB(0), [&](b2Fixture* g) {
      // Neighbours are chosen by bounding box, so a body that is merely close may be woken too.
      if (g->GetBody() != &body) g->GetBody()->SetAwake(true);
    });
}

}  // namespace

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<PhysicsState>()) {}
// Defined here, where PhysicsState is complete, because the unique_ptr needs the full type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float dt) { state_->Step(dt); }

// ---- registration ----

PhysicsState::PhysicsState() : world_(b2Vec2(0, kGravity)) { world_.SetContactListener(this); }

// Components hold raw pointers to their links, so these are cleared before the links are freed.
PhysicsState::~PhysicsState() {
  // The Box2D world frees every body; components that outlive it are simply unlinked.
  for (auto& c : colliders_) c->collider->link_ = nullptr;
  for (auto& b : bodies_) b->rigidbody->link_ = nullptr;
}

PhysicsState* PhysicsState::Current() {
  return Engine::Exists() ? Engine::Get().physics().state_.get() : nullptr;
}

void PhysicsState::Add(Collider2D& c) {
  RegistrationChanged();
  if (c.link_) return;
  auto link = std::make_unique<ColliderLink>();
  link->owner = this;
  link->collider = &c;
  // The component and later the fixture's user data hold this address. It stays valid while the
  // vector grows, since the link itself lives on the heap.
  c.link_ = link.get();
  colliders_.push_back(std::move(link));  // the fixture is made at the next sync
}

void PhysicsState::Remove(Collider2D& c, bool reportExits) {
  RegistrationChanged();
  ColliderLink* link = c.link_;
  if (!link) return;
  // The fixture goes before its body: destroying the body first would free the fixture and leave a
  // dangling pointer here.
  DestroyFixture(*link);
  if (link->ownBody) world_.DestroyBody(link->ownBody);
  c.link_ = nullptr;
  std::erase_if(colliders_, [link](auto& p) { return p.get() == link; });
  if (reportExits)
    contacts_.Forget(c);
  else
    contacts_.Drop(c);
}

void PhysicsState::Add(Rigidbody2D& rb) {
  RegistrationChanged();
  if (rb.link_) return;
  auto link = std::make_unique<BodyLink>();
  link->owner = this;
  link->rigidbody = &rb;
  const Affine& m = rb.gameObject().LocalToWorld();
  Pose pose = PoseOf(m);
  b2BodyDef def;
  def.type = ToB2(rb.bodyType);
  // An invalid matrix leaves the new body at the origin with angle 0.
  if (pose.valid()) {
    def.position = pose.position;
    def.angle = pose.angle;
  }
  def.gravityScale = rb.gravityScale;
  def.fixedRotation = rb.freezeRotation;
  def.allowSleep = rb.sleepMode != RigidbodySleepMode2D::NeverSleep;
  def.awake = rb.sleepMode != RigidbodySleepMode2D::StartAsleep;
  def.enabled = rb.simulated;
  def.linearVelocity = ToB2(rb.velocity);
  def.angularVelocity = rb.angularVelocity * kDegToRad;
  def.angularDamping = kAngularDamping;
  link->body = world_.CreateBody(&def);
  // Record what the body was made with, so that the next SyncBody sends only what has changed
  // since.
  link->syncedWorld = m;
  link->syncedPosition = link->body->GetPosition();
  link->syncedAngle = link->body->GetAngle();
  link->type = rb.bodyType;
  link->gravityScale = rb.gravityScale;
  link->sleepMode = rb.sleepMode;
  link->simulated = rb.simulated;
  link->freezeRotation = rb.freezeRotation;
  link->velocity = rb.velocity;
  link->angularVelocity = rb.angularVelocity;
  rb.link_ = link.get();
  bodies_.push_back(std::move(link));  // the colliders move onto it at the next sync
}

void PhysicsState::Remove(Rigidbody2D& rb) {
  RegistrationChanged();
  BodyLink* link = rb.link_;
  if (!link) return;
  // Destroying the body frees its fixtures; the colliders find their new body at the next sync.
  for (auto& c : colliders_)
    if (c->checkedBody == link->body) {
      // checkedBody names the body that holds a collider's fixture. Clearing both pointers keeps a
      // later DestroyFixture off the freed fixture and forces a new check.
      c->fixture = nullptr;
      c->checkedBody = nullptr;
    }
  world_.DestroyBody(link->body);
  rb.link_ = nullptr;
  std::erase_if(bodies_, [link](auto& p) { return p.get() == link; });
}

// ---- keeping Box2D in step with the objects ----

void PhysicsState::SyncTransforms() {
  // Bodies go first: SyncCollider places each outline relative to its body's transform, so an old
  // pose would give a wrong offset.
  for (auto& b : bodies_) SyncBody(*b);
  for (auto& c : colliders_) SyncCollider(*c);
  boundsKnown_ = false;
}

// Outside a burst each call syncs in full. Inside one, the first call sets burstSynced_ and later
// calls return at once until a registration change clears it.
void PhysicsState::SyncForQuery() {
  if (burstDepth_ > 0 && burstSynced_) return;
  SyncTransforms();
  burstSynced_ = burstDepth_ > 0;
}

void PhysicsState::SyncBody(BodyLink& l) {
  Rigidbody2D& rb = *l.rigidbody;
  b2Body& body = *l.body;
  if (rb.bodyType != l.type) body.SetType(ToB2(l.type = rb.bodyType));
  if (rb.gravityScale != l.gravityScale) body.SetGravityScale(l.gravityScale = rb.gravityScale);
  if (rb.freezeRotation != l.freezeRotation) body.SetFixedRotation(l.freezeRotation = rb.freezeRotation);
  if (rb.sleepMode != l.sleepMode) {
    l.sleepMode = rb.sleepMode;
    body.SetSleepingAllowed(rb.sleepMode != RigidbodySleepMode2D::NeverSleep);
    // Set right after AddComponent, before the first step, it still says how the body starts.
    if (l.fresh) body.SetAwake(rb.sleepMode != RigidbodySleepMode2D::StartAsleep);
  }
  if (rb.simulated != l.simulated) body.SetEnabled(l.simulated = rb.simulated);
  // WriteBack stores the simulated velocity in both the component and the link, so a difference
  // here means the field was set since.
  if (rb.velocity != l.velocity) body.SetLinearVelocity(ToB2(l.velocity = rb.velocity));
  if (rb.angularVelocity != l.angularVelocity)
    body.SetAngularVelocity((l.angularVelocity = rb.angularVelocity) * kDegToRad);

  const Affine& m = rb.gameObject().LocalToWorld();
  if (SameMatrix(m, l.syncedWorld)) return;
  l.syncedWorld = m;
  Pose pose = PoseOf(m);
  // The body keeps its last valid pose.
  if (!pose.valid()) return;
  body.SetTransform(pose.position, pose.angle);
  body.SetAwake(true);  // a sleeping body moved by its transform would see no new contact
  WakeBodiesOver(world_, body);
  l.syncedPosition = pose.position;
  l.syncedAngle = pose.angle;
}

void PhysicsState::DestroyFixture(ColliderLink& l) {
  if (l.fixture) l.fixture->GetBody()->DestroyFixture(l.fixture);
  l.fixture = nullptr;
  l.checkedBody = nullptr;
}

// Rigidbodies come and go through registration (a disabled one that dies is seen by its
// reference); only a change of parent moves a collider under another one.
Rigidbody2D* PhysicsState::RigidbodyOf(ColliderLink& l) const {
  // The lookup repeats after a parent or registration change, or when a rigidbody that was found
  // has died. rigidbodyFound tells that last case from a collider that had none.
  if (l.rigidbodyParents != GameObject::parentChanges() || l.rigidbodyRegistrations != registrations_ ||
      (l.rigidbodyFound && !l.rigidbody)) {
    l.rigidbody = l.collider->attachedRigidbody();
    l.rigidbodyFound = l.rigidbody != nullptr;
    l.rigidbodyParents = GameObject::parentChanges();
    l.rigidbodyRegistrations = registrations_;
  }
  return l.rigidbody.get();
}

// Picks the attached rigidbody's body, or else a static body of the collider's own. Null means the
// rigidbody is not registered, and the collider then has no fixture. `wake` stays false while a
// body is new, so adding shapes to a rigidbody does not undo StartAsleep.
b2Body* PhysicsState::BodyFor(ColliderLink& l, const Affine& world, bool& wake) {
  if (Rigidbody2D* rb = RigidbodyOf(l)) {
    if (l.ownBody) {
      DestroyFixture(l);
      world_.DestroyBody(l.ownBody);
      l.ownBody = nullptr;
    }
    if (!rb->link_) return nullptr;
    wake = !rb->link_->fresh;
    return rb->link_->body;
  }
  if (!l.ownBody) {
    b2BodyDef def;
    def.type = b2_staticBody;
    if (Pose pose = PoseOf(world); pose.valid()) {
      def.position = pose.position;
      def.angle = pose.angle;
    }
    l.ownBody = world_.CreateBody(&def);
    l.ownBodyWorld = world;
    return l.ownBody;
  }
  wake = true;
  if (!SameMatrix(world, l.ownBodyWorld)) {
    l.ownBodyWorld = world;
    if (Pose pose = PoseOf(world); pose.valid()) {
      l.ownBody->SetTransform(pose.position, pose.angle);
      WakeBodiesOver(world_, *l.ownBody);
    }
  }
  return l.ownBody;
}

void PhysicsState::SyncCollider(ColliderLink& l) {
  Collider2D& c = *l.collider;
  const Affine& world = c.gameObject().LocalToWorld();
  bool wake = false;  // whether a new shape must wake what sleeps (not at a body's start)
  b2Body* target = BodyFor(l, world, wake);
  if (!target) {
    DestroyFixture(l);
    return;
  }
  b2Transform xf = target->GetTransform();
  ColliderOutline outline = c.Outline();
  bool unchanged = l.checkedBody == target && SameMatrix(world, l.objectWorld) && SameTransform(xf, l.bodyTransform) &&
                   outline == l.outline;
  if (!unchanged) {
    ReportOutlineError(l, outline);
    ShapeGeometry geometry;
    // Takes the outline from the object's space into the body's. A body at (10, 0) with a child at
    // (12, 0) gives an offset of (2, 0); after both move by 5 it is still (2, 0), so the fixture
    // and its contacts are kept.
    bool usable = PlaceOutline(outline, FrameOf(xf).Inverse() * world, geometry);
    if (!usable || !l.fixture || l.fixture->GetBody() != target || !SameGeometry(geometry, l.built)) {
      DestroyFixture(l);
      if (usable) MakeFixture(l, *target, geometry, wake);
    }
    // Must follow DestroyFixture, which clears checkedBody. It is stored for an unusable shape
    // too, so that shape is not tried again until an input changes.
    l.checkedBody = target;
    l.outline = std::move(outline);
    l.objectWorld = world;
    l.bodyTransform = xf;
  }
  // isTrigger is not among the inputs checked above, since Box2D can switch a fixture to a sensor
  // in place.
  if (l.fixture && l.fixture->IsSensor() != c.isTrigger) l.fixture->SetSensor(c.isTrigger);
}

void PhysicsState::ReportOutlineError(ColliderLink& l, const ColliderOutline& outline) {
  bool failed = outline.kind == ColliderOutline::Kind::Invalid && !outline.error.empty();
  if (failed && !l.errorReported) {
    Collider2D& c = *l.collider;
    Debug::LogError(c.type().name + " on " + c.gameObject().Path() + ": " + outline.error +
                    "; it takes part in nothing");
  }
  // A lasting failure is logged once; a valid outline resets the flag, so a later failure is
  // logged again.
  l.errorReported = failed;
}

void PhysicsState::MakeFixture(ColliderLink& l, b2Body& body, const ShapeGeometry& geometry, bool wake) {
  GeometryShape shape(geometry);
  b2FixtureDef def;
  def.shape = &shape.shape();
  // Mass follows from area: a 2 by 3 box weighs 6.
  def.density = 1;
  def.friction = kFriction;
  def.isSensor = l.collider->isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&l);
  l.fixture = body.CreateFixture(&def);
  l.built = geometry;
  if (!wake) return;
  body.SetAwake(true);
  WakeBodiesOver(world_, body);
}

void PhysicsState::WriteBack(BodyLink& l) {
  b2Body& body = *l.body;
  // The simulation does not move these bodies, so their objects and fields stay as they were set.
  if (!body.IsEnabled() || body.GetType() == b2_staticBody) return;
  Rigidbody2D& rb = *l.rigidbody;
  rb.velocity = l.velocity = ToVec2(body.GetLinearVelocity());
  rb.angularVelocity = l.angularVelocity = body.GetAngularVelocity() / kDegToRad;
  b2Vec2 p = body.GetPosition();
  float angle = body.GetAngle();
  if (p == l.syncedPosition && angle == l.syncedAngle) return;
  GameObject& object = rb.gameObject();
  object.SetPosition({p.x, p.y, object.position().z});
  if (angle != l.syncedAngle) {
    Vec3 euler = object.eulerAngles();
    // Adds only the turn made since body and object last agreed, which keeps the object's own
    // angles. If z was 30 and the body went from 0.5 to 0.6 radians, z becomes about 35.73.
    euler.z += (angle - l.syncedAngle) / kDegToRad;
    object.SetEulerAngles(euler);
  }
  l.syncedPosition = p;
  l.syncedAngle = angle;
  // Read back after the writes; otherwise the next SyncBody would take this move for a script's
  // and set and wake the body again.
  l.syncedWorld = object.LocalToWorld();
}

// ---- stepping ----

void PhysicsState::Step(float dt) {
  SyncTransforms();
  // A MovePosition becomes the velocity of one step.
  std::vector<std::pair<BodyLink*, b2Vec2>> restore;
  for (auto& l : bodies_) {
    if (!l->moving) continue;
    // Cleared even when dt is not positive: the request is then dropped, not kept for a later
    // step.
    l->moving = false;
    if (dt <= 0) continue;
    b2Body& body = *l->body;
    restore.emplace_back(l.get(), body.GetLinearVelocity());
    // The velocity that covers the gap in one step: from x = 1 to x = 2 with a dt of 0.02 it is 50
    // units per second.
    body.SetLinearVelocity((1.f / dt) * (ToB2(l->moveTarget) - body.GetPosition()));
    body.SetAwake(true);
  }
  // The keys are contact addresses, which Box2D may reuse once a contact is gone, so old entries
  // must go before the next step.
  approach_.clear();
  // An empty world has nothing to step (Box2D would still time its phases).
  if (dt > 0 && world_.GetBodyCount() > 0) world_.Step(dt, 8, 3);
  for (auto& [link, velocity] : restore) {
    b2Body& body = *link->body;
    // Box2D moves a body at most b2_maxTranslation per step: a kinematic one ends exactly there.
    if (body.GetType() == b2_kinematicBody) body.SetTransform(ToB2(link->moveTarget), body.GetAngle());
    // Restored before WriteBack, so the component does not receive the velocity borrowed for
    // MovePosition.
    body.SetLinearVelocity(velocity);
  }
  for (auto& l : bodies_) {
    WriteBack(*l);
    l->fresh = false;
  }
  boundsKnown_ = false;  // the bodies moved
  // Contacts come last, outside world_.Step and after the objects have their new transforms.
  contacts_.Update(Touching());
}

// Box2D calls this before solving, while the velocities still show the approach. The value is B's
// velocity minus A's at the contact point: with A falling at (0, -5) onto a still B it is (0, 5).
void PhysicsState::PreSolve(b2Contact* contact, const b2Manifold*) {
  int count = contact->GetManifold()->pointCount;
  if (count == 0) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  b2Vec2 p = MeanPoint(wm, count);
  approach_[contact] = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p) -
                       contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
}

std::vector<Touch> PhysicsState::Touching() {
  std::vector<Touch> out;
  for (b2Contact* contact = world_.GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Touch t{ColliderOf(fa), ColliderOf(fb), fa->IsSensor() || fb->IsSensor()};
    // Box2D computes no manifold for sensors, so a trigger touch leaves its point, normal and
    // velocity unset.
    if (!t.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      t.point = MeanPoint(wm, contact->GetManifold()->pointCount);
      t.normal = wm.normal;
      // Without a PreSolve entry, as for a sleeping pair that was not updated, the velocities
      // after the step are used.
      auto it = approach_.find(contact);
      t.relativeVelocity = it != approach_.end() ? it->second
                                                 : fb->GetBody()->GetLinearVelocityFromWorldPoint(t.point) -
                                                       fa->GetBody()->GetLinearVelocityFromWorldPoint(t.point);
    }
    out.push_back(t);
  }
  AddKinematicTriggerTouches(out);
  return out;
}

// Box2D makes no contact unless a body is dynamic; a trigger on a kinematic body (or a
// kinematic body over a trigger) must still report against static and kinematic colliders.
void PhysicsState::AddKinematicTriggerTouches(std::vector<Touch>& out) {
  std::vector<const b2Body*> done;
  for (auto& l : bodies_) {
    b2Body* body = l->body;
    if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      ForEachFixtureIn(world_, f->GetAABB(0), [&](b2Fixture* g) {
        b2Body* other = g->GetBody();
        // Pairs with a dynamic body already get a Box2D contact, and two non-dynamic bodies
        // without a sensor report nothing.
        if (other == body || other->GetType() == b2_dynamicBody || (!f->IsSensor() && !g->IsSensor())) return;
        if (std::find(done.begin(), done.end(), other) != done.end()) return;  // found from its side
        if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform()))
          out.push_back(Touch{ColliderOf(f), ColliderOf(g), true});
      });
    }
    // When two kinematic bodies overlap, the first finds the pair; on the second's turn the first
    // is in `done`, so the pair is not added twice.
    done.push_back(body);
  }
}

bool PhysicsState::WorldBounds(b2AABB& out) const {
  if (!boundsKnown_) {
    boundsAny_ = false;
    for (auto& c : colliders_) {
      // A disabled body has no boxes in Box2D's broad phase, so GetAABB must not be asked for one.
      if (!c->fixture || !c->fixture->GetBody()->IsEnabled()) continue;
      const b2AABB& box = c->fixture->GetAABB(0);
      if (boundsAny_)
        bounds_.Combine(box);
      else
        bounds_ = box;
      boundsAny_ = true;
    }
    boundsKnown_ = true;
  }
  // When the result is false, `out` holds no usable box.
  out = bounds_;
  return boundsAny_;
}

}  // namespace pw
