/*
 * Runs the 2D physics inside a real engine, first through its queries and then through the contact
 * callbacks of a step. Tests place colliders and bodies with the fixture's helpers. Query tests
 * ask Physics2D directly, which sees changes to objects without a step in between. Contact tests
 * advance the world 0.02 s at a time, or tick the engine, and compare what the ContactLog
 * components wrote into the fixture's shared log. A few small components throw or destroy objects
 * from inside a callback, to show that a step survives it.
 */
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene/scene_file.h"
#include "platform/graphics/sprite_renderer.h"
#include "support/test_engine.h"

namespace pw {
namespace {

using Events = std::vector<std::string>;

// Writes "Self phase Other" for every contact callback of its object into a shared log.
class ContactLog : public Component {
 public:
  // Add uses this without a null check, so it has to be set before the first contact; Listen does
  // that.
  Events* log = nullptr;
  // Overwritten by enter, stay and exit alike, so it holds the details of the latest callback,
  // whichever phase that was.
  Collision2D lastCollision;
  void OnTriggerEnter2D(Collider2D* o) override { Add("trigger enter", o); }
  void OnTriggerStay2D(Collider2D* o) override { Add("trigger stay", o); }
  void OnTriggerExit2D(Collider2D* o) override { Add("trigger exit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override { Collide("collision enter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Collide("collision stay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Collide("collision exit", c); }

 private:
  void Add(const char* phase, Collider2D* other) {
    log->push_back(gameObject().name + " " + phase + " " + other->gameObject().name);
  }
  // The name written is that of the object carrying the other collider, which can be a child of
  // the object that has the body.
  void Collide(const char* phase, const Collision2D& c) {
    lastCollision = c;
    Add(phase, c.collider);
  }
};

// Moves its object to `to` at its first FixedUpdate.
class MoveInFixedUpdate : public Component {
 public:
  Vec3 to{};
  int fixedUpdates = 0;
  // The counter goes up at every call but the move happens only at the first, so a test can tell
  // how many fixed updates ran before the contact was noticed.
  void FixedUpdate() override {
    if (fixedUpdates++ == 0) gameObject().SetPosition(to);
  }
};

// Throws a standard exception, whose text the engine is expected to carry into the log.
class ThrowOnEnter : public Component {
 public:
  void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("thrown on enter"); }
};

// Destroys its own object at the first trigger contact, then fails.
class VanishAndThrow : public Component {
 public:
  // Nothing of this component may be touched after the destroy call. The thrown int is no
  // std::exception, so whoever catches it has no text to report.
  void OnTriggerEnter2D(Collider2D*) override {
    Engine::Get().DestroyImmediate(&gameObject());
    throw 42;
  }
};

// Destroys the other object at the first trigger contact.
class DestroyOther : public Component {
 public:
  // The object goes while the step is still handing out callbacks for this very contact, with
  // callbacks of other components yet to come.
  void OnTriggerEnter2D(Collider2D* o) override { Engine::Get().DestroyImmediate(&o->gameObject()); }
};

// A query that finds nothing gives null; turning that into a word lets a failed comparison print
// names instead of addresses.
std::string NameOf(const Collider2D* c) { return c ? c->gameObject().name : "none"; }

// Order is kept, as the order of the results is part of what the query tests check.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(NameOf(c));
  return out;
}

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(NameOf(h.collider));
  return out;
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = test::MakeEngine(); }

  // The position is local: with a parent it is relative to that parent, without one it is the
  // place in the world.
  GameObject* Object(const char* name, Vec3 position, GameObject* parent = nullptr) {
    GameObject* o = engine->CreateObject(name, parent);
    o->SetLocalPosition(position);
    return o;
  }
  // The size is the full width and height, so the default box at the origin reaches from -0.5 to
  // 0.5 on both axes.
  BoxCollider2D* Box(const char* name, Vec3 position, Vec2 size = {1, 1}, GameObject* parent = nullptr) {
    auto* c = Object(name, position, parent)->AddComponent<BoxCollider2D>();
    c->size = size;
    return c;
  }
  // Without gravity by default, so that a dynamic body stays where a test put it unless the test
  // asks for a fall.
  Rigidbody2D* Body(GameObject& o, RigidbodyType2D type, float gravityScale = 0) {
    auto* rb = o.AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    rb->gravityScale = gravityScale;
    return rb;
  }
  // Callbacks reach the components of an object in the order they were added, so where a test
  // calls this decides what the log hears before or after another component acts.
  ContactLog* Listen(GameObject& o) {
    auto* l = o.AddComponent<ContactLog>();
    l->log = &log;
    return l;
  }
  // One physics step; the callbacks it caused, sorted.
  Events Step() {
    // Entries written between steps, such as exits from disabling a collider, are dropped here; a
    // test that wants them reads the log before it steps again.
    log.clear();
    engine->physics().Step(0.02f);
    return Sorted(log);
  }
  // Takes a copy and sorts it, because the order in which the two sides of a contact are told is
  // not what these tests check.
  static Events Sorted(Events e) {
    std::sort(e.begin(), e.end());
    return e;
  }

  // Members are destroyed in reverse order of declaration, so this has to stay above the engine.
  // The other way round, a listener would write into a vector that no longer exists.
  Events log;  // outlives the engine, whose shutdown reports exits
  std::unique_ptr<Engine> engine;
};

// ---- queries ----

TEST_F(PhysicsTest, PointPickChoosesTheTopmostCollider) {
  // Each case breaks the tie of the one before: z decides first, then sorting order, then the
  // place in the hierarchy.
  struct Case {
    const char* what;
    float zA, zB;
    int orderA, orderB;
    bool bIsChildOfA;
    const char* topmost;
  };
  const Case cases[] = {
      {"a nearer z wins over sorting order and hierarchy", -1, 0, 0, 5, false, "A"},
      {"at equal z the higher sorting order wins", 0, 0, 3, 1, false, "A"},
      {"at equal z and order the later sibling wins", 0, 0, 0, 0, false, "B"},
      {"a child comes after its parent", 0, 0, 0, 0, true, "B"},
      {"a child nearer the camera through its parent's z", 0, 0.5f, 0, 0, true, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old engine has to go before the new one is made; assigning alone would build the second
    // while the first was still alive.
    engine.reset();
    engine = test::MakeEngine();
    Box("Behind", {0, 0, 5}, {4, 4});
    BoxCollider2D* a = Box("A", {0, 0, c.zA}, {2, 2});
    BoxCollider2D* b = Box("B", {0, 0, c.zB}, {2, 2}, c.bIsChildOfA ? &a->gameObject() : nullptr);
    // Box set a local position, which under A would add A's z to it. Taking A's z off makes zB the
    // world z in every case: with A at -1 and B meant for 0, the local z would be 1.
    if (c.bIsChildOfA) b->gameObject().SetLocalPosition({0, 0, c.zB - c.zA});
    a->gameObject().AddComponent<SpriteRenderer>()->sortingOrder = c.orderA;
    b->gameObject().AddComponent<SpriteRenderer>()->sortingOrder = c.orderB;
    const std::string other = std::string(c.topmost) == "A" ? "B" : "A";

    // Off centre, yet inside all three boxes.
    Vec2 p{0.3f, -0.2f};
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(p)), c.topmost);
    // A cast with no direction goes nowhere and so picks what lies under its start, in the same
    // order as a point query.
    EXPECT_EQ(NameOf(Physics2D::Raycast(p, {0, 0}).collider), c.topmost);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(p)), (std::vector<std::string>{c.topmost, other, "Behind"}));
    EXPECT_EQ(Names(Physics2D::RaycastAll(p, {0, 0})), (std::vector<std::string>{c.topmost, other, "Behind"}));
  }
}

TEST_F(PhysicsTest, DisabledCollidersInactiveObjectsAndUnsimulatedBodiesAreNotPicked) {
  Box("Floor", {0, 0, 0}, {4, 4});
  BoxCollider2D* top = Box("Top", {0, 0, -1});
  GameObject& o = top->gameObject();
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Top");

  // The collider's own point test has to agree with the world query, so a disabled one contains no
  // point at all.
  top->SetEnabled(false);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Floor");
  EXPECT_FALSE(top->OverlapPoint({0, 0}));
  top->SetEnabled(true);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Top");
  EXPECT_TRUE(top->OverlapPoint({0, 0}));

  o.SetActive(false);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Floor"}));
  o.SetActive(true);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Top");

  // A body alone changes nothing for picking. Its collider drops out when the body is not
  // simulated, and also when the body component is disabled while simulated stays true.
  Rigidbody2D* rb = Body(o, RigidbodyType2D::Kinematic);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Top");
  rb->simulated = false;
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Floor");
  rb->simulated = true;
  rb->SetEnabled(false);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Floor");
  rb->SetEnabled(true);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Top");
}

// Which body a collider belongs to follows its place in the hierarchy and the bodies above it,
// also after queries have seen it elsewhere. The seat stands on a cart on a train; with every
// body above it not simulated, a collider on one of them takes part in nothing, one of its own
// still does.
TEST_F(PhysicsTest, AColliderJoinsTheBodyAboveItWhereverItMoves) {
  // The change is made after a first query has already tied the seat to its old place. Switching
  // off the bodies above it then shows which body it belongs to.
  struct Case {
    const char* what;
    bool onCart, cartBody, trainBody;
    std::function<void(Engine&, GameObject& seat, GameObject& cart)> change;
    bool pickedWithBodiesOff;
  };
  const Case cases[] = {
      {"moved under a body", false, true, false, [](Engine&, GameObject& s, GameObject& c) { s.SetParent(&c); },
       false},
      {"moved away from its body", true, true, false,
       [](Engine&, GameObject& s, GameObject&) { s.SetParent(nullptr); }, true},
      {"a body added above it", true, false, false,
       [](Engine&, GameObject&, GameObject& c) { c.AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic; },
       false},
      {"its switched-off body destroyed: the one above takes it", true, true, true,
       [](Engine& e, GameObject&, GameObject& c) {
         auto* rb = c.GetComponent<Rigidbody2D>();
         // A disabled body still holds its colliders: the seat is not handed to the train but
         // takes part in nothing. Only when the body is destroyed does the next one above take
         // over.
         rb->SetEnabled(false);
         EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
         e.Destroy(rb);
         // Destroy waits for the end of the frame, so the body is still on the cart until this
         // tick.
         e.Tick();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.reset();
    engine = test::MakeEngine();
    GameObject* train = Object("Train", {0, 0, 0});
    GameObject* cart = Object("Cart", {0, 0, 0}, train);
    if (c.trainBody) Body(*train, RigidbodyType2D::Kinematic);
    if (c.cartBody) Body(*cart, RigidbodyType2D::Kinematic);
    BoxCollider2D* seat = Box("Seat", {0, 0, 0}, {1, 1}, c.onCart ? cart : nullptr);
    // Makes the physics see the seat before the change; without it the test would only cover a
    // collider placed right from the start.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), seat);
    c.change(*engine, seat->gameObject(), *cart);
    // Goes up from the seat itself. In the case where it was moved away there is nothing above it,
    // so the cart's body stays on and the seat is still picked.
    for (GameObject* o = &seat->gameObject(); o; o = o->parent())
      if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->simulated = false;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c.pickedWithBodiesOff ? seat : nullptr);
  }
}

TEST_F(PhysicsTest, EveryQueryHonoursTheLayerMask) {
  // The three boxes share one place and differ in z, so each query meets them at equal distance
  // and the nearer z decides the order: L31, L3, L0.
  for (auto [name, layer, z] : std::initializer_list<std::tuple<const char*, int, float>>{
           {"L0", 0, 0.f}, {"L3", 3, -1.f}, {"L31", 31, -2.f}})
    Box(name, {0, 0, z})->gameObject().layer = layer;
  using Names_ = std::vector<std::string>;
  struct Case {
    int mask;
    Names_ expected;
  };
  // A layer is one bit of the mask, so layer 3 is 1 << 3, which is 8. Layer 31 is the sign bit of
  // an int, hence the unsigned shift and the cast. A mask of 0 lets nothing through.
  const Case cases[] = {
      {Physics2D::AllLayers, {"L31", "L3", "L0"}},
      {1 << 3, {"L3"}},
      {static_cast<int>(1u << 31) | 1, {"L31", "L0"}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, c.mask)), c.expected);
    // The circle's centre is outside the boxes, but it reaches back to x 0.4, past their edge at
    // 0.5.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.6f, 0}, 0.2f, c.mask)), c.expected);
    // Turned by 45 degrees, the box has a corner about 0.35 below its centre, at y 0.25, well
    // inside the boxes whose top is at 0.5.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0.6f}, {0.5f, 0.5f}, 45, c.mask)), c.expected);
    EXPECT_EQ(Names(Physics2D::RaycastAll({-3, 0}, {1, 0}, INFINITY, c.mask)), c.expected);
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0, -3}, 0.1f, {0, 1}, 10, c.mask)), c.expected);
    EXPECT_EQ(Names(Physics2D::BoxCastAll({3, 3}, {0.2f, 0.2f}, 0, {-1, -1}, INFINITY, c.mask)), c.expected);
  }
}

// Along +x from the origin: Under contains the origin; Side lies just above the ray's line, so
// only the fat casts overlap it at the start; Near and the pixel-sized Far lie ahead; Above is
// off the path.
TEST_F(PhysicsTest, CastsReportHitsNearestFirstWithStartOverlapsAtZero) {
  // Side covers y 0.35 to 0.55. The ray runs at 0 and misses it, while the circle and the box
  // reach up to 0.4. Both overlaps are at distance 0 and equal z, so Side, the later sibling,
  // comes before Under.
  Box("Under", {0, 0, 0});
  Box("Side", {0, 0.45f, 0}, {1, 0.2f});
  Box("Near", {3, 0, 0});
  Box("Far", {600, 0, 0}, {100, 100});
  Box("Above", {3, 5, 0});
  using Names_ = std::vector<std::string>;
  using Cast = std::vector<RaycastHit2D> (*)(Vec2 direction, float distance);
  // The distances say how far the cast shape travels, not where it touches. Near's face is at 2.5,
  // which the ray reaches after 2.5 but a shape reaching 0.4 ahead after 2.1; Far's face is at 600
  // - 50 = 550.
  struct Case {
    const char* what;
    Cast cast;
    Names_ names;
    float nearDistance, farDistance;
  };
  const Case cases[] = {
      {"ray", [](Vec2 d, float l) { return Physics2D::RaycastAll({0, 0}, d, l); },
       {"Under", "Near", "Far"}, 2.5f, 550},
      {"circle", [](Vec2 d, float l) { return Physics2D::CircleCastAll({0, 0}, 0.4f, d, l); },
       {"Side", "Under", "Near", "Far"}, 2.1f, 549.6f},
      {"box", [](Vec2 d, float l) { return Physics2D::BoxCastAll({0, 0}, {0.8f, 0.8f}, 0, d, l); },
       {"Side", "Under", "Near", "Far"}, 2.1f, 549.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<RaycastHit2D> hits = c.cast({5, 0}, INFINITY);  // the direction's length does not matter
    ASSERT_EQ(Names(hits), c.names);
    // The last two hits are Near and Far in each case, and whatever comes before them overlapped
    // the shape at the start.
    size_t near = hits.size() - 2;
    for (size_t i = 0; i < near; ++i) {
      // A start overlap has no point of impact, so it reports the start of the cast.
      EXPECT_EQ(hits[i].distance, 0);
      EXPECT_EQ(hits[i].point, (Vec2{0, 0}));
    }
    EXPECT_NEAR(hits[near].distance, c.nearDistance, 0.03f);
    EXPECT_NEAR(hits[near + 1].distance, c.farDistance, 0.03f);
    EXPECT_NEAR(hits[near].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[near].normal.y, 0, 1e-4f);
    EXPECT_NEAR(hits[near].point.x, 2.5f, 0.03f);
    EXPECT_EQ(hits[near].fraction, 0);  // the distance asked for was infinite

    // A limit of 3 reaches Near but not Far. The fraction is the distance over the limit: 2.5 / 3
    // is about 0.83 for the ray, 2.1 / 3 is 0.7 for the others.
    std::vector<RaycastHit2D> limited = c.cast({1, 0}, 3);
    Names_ expected(c.names.begin(), c.names.end() - 1);
    EXPECT_EQ(Names(limited), expected);
    EXPECT_NEAR(limited.back().fraction, c.nearDistance / 3, 0.01f);
    Names_ starts(c.names.begin(), c.names.end() - 2);
    // A limit of 2 ends just short of Near even for the fat shapes, which would need 2.1.
    EXPECT_EQ(Names(c.cast({1, 0}, 2)), starts);
    EXPECT_EQ(Names(c.cast({0, 0}, INFINITY)), starts);
  }
  // A ray from outside meets Under's edge like any other collider.
  RaycastHit2D hit = Physics2D::Raycast({-2, 0}, {1, 0});
  EXPECT_EQ(NameOf(hit.collider), "Under");
  // From x -2 to Under's left edge at -0.5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_TRUE(hit);
  EXPECT_FALSE(Physics2D::Raycast({-2, 3}, {-1, 0}));
}

TEST_F(PhysicsTest, CollidersFollowTheirObjects) {
  BoxCollider2D* wall = Box("Wall", {0, 0, 0}, {4, 0.2f});
  GameObject& w = wall->gameObject();
  engine->physics().Step(0.02f);
  // No step follows the move: the queries have to see the new place at once, and the old one
  // empty.
  w.SetPosition({5, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), wall);
  w.SetLocalEulerAngles({0, 0, 90});
  // Turned upright, the wall reaches from y -2 to 2 and is only 0.2 wide, so the next point, which
  // lay inside before the turn, is now outside.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 1.5f}), wall);
  EXPECT_EQ(Physics2D::OverlapPoint({6.5f, 0}), nullptr);
  w.SetLocalScale({2, 3, 1});  // local x (now along world y) doubles, local y triples
  EXPECT_EQ(Physics2D::OverlapPoint({5, 3.5f}), wall);
  EXPECT_EQ(Physics2D::OverlapPoint({5.25f, 0}), wall);
  // Half the length is now 4 and half the thickness 0.3, which puts the left edge at 5 - 0.3 = 4.7
  // and the top at 4.
  Bounds2D b = wall->bounds();
  EXPECT_NEAR(b.min.x, 4.7f, 1e-4f);
  EXPECT_NEAR(b.max.y, 4, 1e-4f);
  // The offset is scaled and turned with the object: the middle moves up to y 2, so the wall
  // reaches y 6 and covers 5.5.
  wall->offset = {1, 0};  // local x: world +y by 2
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5.5f}), wall);

  // A child's collider belongs to its parent's kinematic body and moves with it.
  GameObject* cart = Object("Cart", {0, 0, 0});
  Rigidbody2D* rb = Body(*cart, RigidbodyType2D::Kinematic);
  BoxCollider2D* seat = Box("Seat", {1, 0, 0}, {0.5f, 0.5f}, cart);
  EXPECT_EQ(seat->attachedRigidbody(), rb);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), seat);
  // The seat sits 1 along the cart's local x. With the cart at (10, 0) and turned by 90 degrees
  // that is (10, 1), both before the step and after it.
  cart->SetPosition({10, 0, 0});
  cart->SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(Physics2D::OverlapPoint({10, 1}), seat);
  EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), nullptr);
  // The step must take the body's place from the transform, not write the old simulated place back
  // over it.
  engine->physics().Step(0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 1}), seat);
  EXPECT_NEAR(rb->position().x, 10, 1e-5f);
  EXPECT_EQ(Physics2D::Raycast({10, -5}, {0, 1}).gameObject(), cart);  // the body's object
}

TEST_F(PhysicsTest, PolygonsAreConvexUpToEightPointsAndDegenerateShapesAreSkipped) {
  auto* triangle = Object("Triangle", {0, 0, 0})->AddComponent<PolygonCollider2D>();
  triangle->points = {{0, 0}, {2, 0}, {0, 2}};
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), triangle);
  // Inside the triangle's bounding box but beyond its slanted side, where x + y is 2, so a test
  // against the bounds alone would fail here.
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);

  // Emptied so that the entries counted below come from this test's shapes alone.
  Debug::Clear();
  auto* nine = Object("Nine", {10, 0, 0})->AddComponent<PolygonCollider2D>();
  // Nine points at steps of about 40 degrees on a circle of radius 1, one more than a polygon may
  // have.
  for (int i = 0; i < 9; ++i)
    nine->points.push_back({std::cos(i * 0.698f), std::sin(i * 0.698f)});
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
  engine->physics().Step(0.02f);
  const auto& entries = Debug::Entries();
  ASSERT_EQ(entries.size(), 1u);  // reported once, not at every step
  EXPECT_EQ(entries[0].level, LogLevel::Error);
  EXPECT_NE(entries[0].text.find("PolygonCollider2D on /Nine"), std::string::npos) << entries[0].text;
  EXPECT_NE(entries[0].text.find("has 9"), std::string::npos) << entries[0].text;
  // Changing the points directly is enough: the next query sees eight of them and builds the
  // shape, with no step or other call needed.
  nine->points.pop_back();
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nine);

  // A shape scaled to nothing (a pop-in animation) is absent, not an error.
  BoxCollider2D* pop = Box("Pop", {20, 0, 0});
  pop->gameObject().SetLocalScale({0, 0, 1});
  auto* ball = Object("Ball", {20, 0, 0})->AddComponent<CircleCollider2D>();
  // With scales 0 and 1 the radius stays 0.5, so the point 0.4 above the centre is still inside.
  ball->gameObject().SetLocalScale({0, 1, 1});  // a circle takes the larger scale
  // A falling body whose only collider has no area must get through a step as well.
  Body(pop->gameObject(), RigidbodyType2D::Dynamic, 1);
  engine->physics().Step(0.02f);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({20, 0.4f})), (std::vector<std::string>{"Ball"}));
  pop->gameObject().SetLocalScale({1, 1, 1});
  // Once it has a size again the box is back at the next query. Ball comes first because it is the
  // later sibling at equal z.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({20.4f, 0})), (std::vector<std::string>{"Ball", "Pop"}));
  EXPECT_EQ(Debug::Entries().size(), 1u);
}

TEST_F(PhysicsTest, CollidersAndBodiesLoadFromSceneFiles) {
  auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Cart", "position": [4, 0, 0], "components": [
      {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0.5, "sleepMode": 0, "simulated": true,
       "freezeRotation": true},
      {"type": "BoxCollider2D", "size": [2, 1], "offset": [1, 0], "isTrigger": true}],
     "children": [
      {"name": "Wheel", "position": [0, -1, 0], "components": [{"type": "CircleCollider2D", "radius": 0.25}]},
      {"name": "Flag", "position": [0, 1, 0], "components": [
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}]}]})");
  GameObject* root = Object("Root", {0, 0, 0});
  // Each object read from the file is handed over to Root. Root sits at the origin, so the
  // positions in the text are world positions.
  for (auto& o : ReadSceneJson(doc, "physics.json")) root->AddChild(std::move(o));
  GameObject* cart = root->Find("Cart");
  auto* rb = cart->GetComponent<Rigidbody2D>();
  // The text gives enums as numbers: bodyType 1 is Kinematic, and sleepMode 0 below is NeverSleep.
  EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->gravityScale, 0.5f);
  EXPECT_EQ(rb->sleepMode, RigidbodySleepMode2D::NeverSleep);
  EXPECT_TRUE(rb->freezeRotation);
  EXPECT_TRUE(cart->GetComponent<Collider2D>()->isTrigger);
  // The box's middle is the cart's x 4 plus the offset 1, so it covers x 4 to 6 and y -0.5 to 0.5.
  // This point tells a shifted box from one centred on the cart, which would end at 5.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({5.9f, 0.4f})), (std::vector<std::string>{"Cart"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({4.2f, -1})), (std::vector<std::string>{"Wheel"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({4.2f, 1.2f})), (std::vector<std::string>{"Flag"}));
  // Flag has no body of its own, so its collider belongs to the one on Cart above it.
  EXPECT_EQ(root->Find("Cart/Flag")->GetComponent<Collider2D>()->attachedRigidbody(), rb);
}

// ---- contacts ----

TEST_F(PhysicsTest, WhichPairsReportContacts) {
  using T = RigidbodyType2D;
  // None is a collider without any body, which acts as fixed scenery.
  enum Kind { None, Dynamic, Kinematic };
  struct Case {
    Kind bodyA;
    bool triggerA;
    Kind bodyB;
    bool triggerB;
    const char* reported;  // "trigger", "collision" or nothing
  };
  // A pair in which neither side has a body reports nothing, even with a trigger. With a body on
  // one side a trigger is reported, also between two kinematic bodies. Two solid colliders need a
  // dynamic body among them.
  const Case cases[] = {
      {None, true, None, false, ""},
      {Kinematic, true, None, false, "trigger"},
      {Kinematic, false, None, true, "trigger"},
      {Kinematic, true, Kinematic, false, "trigger"},
      {Kinematic, false, None, false, ""},
      {Kinematic, false, Kinematic, false, ""},
      {Dynamic, false, None, false, "collision"},
      {Dynamic, true, None, false, "trigger"},
      {Dynamic, false, Kinematic, false, "collision"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bodyA << c.triggerA << c.bodyB << c.triggerB);
    engine.reset();
    engine = test::MakeEngine();
    BoxCollider2D* a = Box("A", {0, 0, 0});
    // Half a unit apart, the unit boxes overlap from the start, so one step is enough to report
    // the pair.
    BoxCollider2D* b = Box("B", {0.5f, 0, 0});
    using Side = std::tuple<BoxCollider2D*, Kind, bool>;
    for (auto [collider, body, trigger] : std::initializer_list<Side>{{a, c.bodyA, c.triggerA}, {b, c.bodyB, c.triggerB}}) {
      collider->isTrigger = trigger;
      if (body != None) Body(collider->gameObject(), body == Dynamic ? T::Dynamic : T::Kinematic);
      Listen(collider->gameObject());
    }
    std::string kind = c.reported;
    Events expected;
    // Both sides are told, each with the other's name; a case with no report expects an empty log.
    if (!kind.empty()) expected = Sorted({"A " + kind + " enter B", "B " + kind + " enter A"});
    EXPECT_EQ(Step(), expected);
  }
}

TEST_F(PhysicsTest, MovedTriggerEntersStaysEveryStepAndExits) {
  // Three ways to bring the pair together: setting the mover's transform, asking its body to move,
  // or leaving the mover where it is and moving the target.
  enum Move { ByTransform, ByMovePosition, TargetByTransform };
  struct Case {
    const char* what;
    RigidbodyType2D type;
    RigidbodySleepMode2D sleep;
    Move move;
  };
  const Case cases[] = {
      {"kinematic moved by its transform", RigidbodyType2D::Kinematic, RigidbodySleepMode2D::StartAwake, ByTransform},
      {"kinematic moved by MovePosition", RigidbodyType2D::Kinematic, RigidbodySleepMode2D::StartAwake, ByMovePosition},
      {"sleeping dynamic moved by its transform", RigidbodyType2D::Dynamic, RigidbodySleepMode2D::StartAsleep,
       ByTransform},
      {"static collider moved over a sleeping dynamic", RigidbodyType2D::Dynamic, RigidbodySleepMode2D::StartAsleep,
       TargetByTransform},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.reset();
    engine = test::MakeEngine();
    GameObject& target = Box("Target", {0, 0, 0})->gameObject();
    Listen(target);
    BoxCollider2D* trigger = Box("Mover", {-5, 0, 0});
    trigger->isTrigger = true;
    GameObject& mover = trigger->gameObject();
    Rigidbody2D* rb = Body(mover, c.type);
    rb->sleepMode = c.sleep;
    Listen(mover);
    // Moves the mover to x (or the target by the opposite amount).
    auto moveTo = [&](float x) {
      // In the last case the mover stays at -5 and the target takes the opposite offset. For x 0.5
      // the target goes to -5.5, which again leaves the mover 0.5 to its right.
      if (c.move == ByTransform)
        mover.SetPosition({x, 0, 0});
      else if (c.move == ByMovePosition)
        rb->MovePosition({x, 0});
      else
        target.SetPosition({-5 - x, 0, 0});
    };

    // Steps with nothing touching also give a body that starts asleep the chance to stay asleep,
    // so the move that follows has to be noticed without its being awake.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(), Events{});
    moveTo(0.5f);
    EXPECT_EQ(Step(), Sorted({"Mover trigger enter Target", "Target trigger enter Mover"}));
    if (c.move != TargetByTransform) {
      EXPECT_NEAR(mover.position().x, 0.5f, 1e-4f);
    }
    // Stay comes at each step although nothing moves any more, for sleeping bodies too.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(), Sorted({"Mover trigger stay Target", "Target trigger stay Mover"}));
    moveTo(5);
    EXPECT_EQ(Step(), Sorted({"Mover trigger exit Target", "Target trigger exit Mover"}));
    // The exit is reported once and not repeated.
    EXPECT_EQ(Step(), Events{});
  }
}

TEST_F(PhysicsTest, DynamicBodiesCollideAndReportTheContact) {
  auto ball = [&](const char* name, float x, float vx) {
    GameObject* o = Object(name, {x, 0, 0});
    o->AddComponent<CircleCollider2D>();
    Body(*o, RigidbodyType2D::Dynamic)->velocity = {vx, 0};
    return Listen(*o);
  };
  ContactLog* left = ball("Left", -1, 2);
  ContactLog* right = ball("Right", 1, -2);
  // The balls, each with radius 0.5, start 1 apart and close at 4 per second, so they meet after
  // about 13 steps. The limit of 50 ends the loop if they never do.
  int steps = 0;
  while (log.empty() && steps++ < 50) engine->physics().Step(0.02f);
  EXPECT_EQ(Sorted(log), Sorted({"Left collision enter Right", "Right collision enter Left"}));
  const Collision2D& c = left->lastCollision;
  // In a collision, collider is the other side and otherCollider the listener's own.
  EXPECT_EQ(c.collider, right->gameObject().GetComponent<Collider2D>());
  EXPECT_EQ(c.otherCollider, left->gameObject().GetComponent<Collider2D>());
  EXPECT_EQ(c.gameObject(), &right->gameObject());
  EXPECT_NEAR(c.normal.x, -1, 1e-3f);  // from the other ball towards this one
  // The velocity is the other's minus one's own: -2 - 2 = -4 for Left, and the opposite sign for
  // Right.
  EXPECT_NEAR(c.relativeVelocity.x, -4, 0.1f);
  EXPECT_NEAR(right->lastCollision.relativeVelocity.x, 4, 0.1f);
  EXPECT_NEAR(c.point.x, 0, 0.05f);
  EXPECT_GT(left->gameObject().position().x, -1);  // written back from the simulation
}

TEST_F(PhysicsTest, FallingBodyWithAChildColliderRestsOnTheGround) {
  GameObject& ground = Box("Ground", {0, 0, 0}, {10, 1})->gameObject();
  Listen(ground);
  // The body is on Crate and the collider on its child Shell, so the body's object and the
  // collider's object are not the same here.
  GameObject* crate = Object("Crate", {0, 3, 2});
  Rigidbody2D* rb = Body(*crate, RigidbodyType2D::Dynamic, 1);
  ContactLog* crateLog = Listen(*crate);
  Box("Shell", {0, 0, 0}, {1, 1}, crate);
  Events all;
  // 150 steps are 3 seconds, time enough to fall, land and come to rest. The events of all steps
  // are gathered so that enters and exits can be counted over the whole run.
  for (int i = 0; i < 150; ++i) {
    Events e = Step();
    all.insert(all.end(), e.begin(), e.end());
  }
  // The contact of the child's collider reaches the body's object too.
  EXPECT_EQ(std::count(all.begin(), all.end(), "Crate collision enter Ground"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Shell collision enter Ground"), 0);  // Shell has no listener
  // The ground is told about the collider that touched it, so it names Shell and not the crate
  // that owns the body. The contact must not break while the crate settles, hence no exit below.
  EXPECT_EQ(std::count(all.begin(), all.end(), "Ground collision enter Shell"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Ground collision exit Shell"), 0);
  EXPECT_EQ(Step(), Sorted({"Crate collision stay Ground", "Ground collision stay Shell"}));
  EXPECT_NEAR(crate->position().y, 1, 0.03f);  // resting on the ground's top at 0.5
  // The simulation is flat: it writes x and y back and must leave z as it was.
  EXPECT_EQ(crate->position().z, 2);
  EXPECT_NEAR(rb->velocity.y, 0, 0.05f);
  EXPECT_NEAR(crateLog->lastCollision.normal.y, 1, 1e-3f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), crate->Find("Shell")->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, DisablingOrDestroyingMidContactReportsExitAtOnce) {
  BoxCollider2D* target = Box("Target", {0, 0, 0});
  Listen(target->gameObject());
  BoxCollider2D* trigger = Box("Mover", {0.2f, 0, 0});
  trigger->isTrigger = true;
  Body(trigger->gameObject(), RigidbodyType2D::Kinematic);
  Listen(trigger->gameObject());
  Step();

  log.clear();
  // The exit is reported from inside this call, so the log is read before any step.
  target->SetEnabled(false);
  EXPECT_EQ(Sorted(log), Sorted({"Mover trigger exit Target", "Target trigger exit Mover"}));
  EXPECT_EQ(Step(), Events{});
  target->SetEnabled(true);
  // Switching the collider back on starts a new contact, which begins with enter rather than
  // carrying on with stay.
  EXPECT_EQ(Step(), Sorted({"Mover trigger enter Target", "Target trigger enter Mover"}));

  log.clear();
  // Switching off the whole object must have the same effect as disabling its collider.
  trigger->gameObject().SetActive(false);
  EXPECT_EQ(Sorted(log), Sorted({"Mover trigger exit Target", "Target trigger exit Mover"}));
  trigger->gameObject().SetActive(true);
  EXPECT_EQ(Step(), Sorted({"Mover trigger enter Target", "Target trigger enter Mover"}));

  log.clear();
  Ref<GameObject> gone = &target->gameObject();
  engine->Destroy(gone.get());
  engine->Tick();
  EXPECT_FALSE(gone);
  // Only the Mover's line is counted: the target is being destroyed, and the tick may write other
  // phases into the log before that.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Mover trigger exit Target"), 1);
  EXPECT_EQ(Step(), Events{});
}

TEST_F(PhysicsTest, ACallbackMayDestroyTheOtherObject) {
  BoxCollider2D* target = Box("Target", {0, 0, 0});
  Listen(target->gameObject());
  Ref<GameObject> targetObject = &target->gameObject();
  BoxCollider2D* trigger = Box("Mover", {0.2f, 0, 0});
  trigger->isTrigger = true;
  Body(trigger->gameObject(), RigidbodyType2D::Kinematic);
  // Added before the listener on purpose, so the target is already gone when the Mover's own log
  // would have its turn.
  trigger->gameObject().AddComponent<DestroyOther>();
  ContactLog* moverLog = Listen(trigger->gameObject());

  Events first = Step();
  EXPECT_FALSE(targetObject);
  // DestroyOther runs before the Mover's log, so that log hears the exit only.
  EXPECT_EQ(std::count(first.begin(), first.end(), "Mover trigger exit Target"), 1);
  EXPECT_EQ(std::count(first.begin(), first.end(), "Mover trigger enter Target"), 0);
  // The contact ended with the target, and the next step has nothing left to say about it.
  EXPECT_EQ(Step(), Events{});
  EXPECT_TRUE(moverLog->gameObject().activeInHierarchy());
}

TEST_F(PhysicsTest, TheEngineStepsAfterFixedUpdateAndCallbacksMayThrow) {
  GameObject& target = Box("Target", {0, 0, 0})->gameObject();
  target.AddComponent<ThrowOnEnter>();
  Listen(target);  // after the thrower: still hears the contact
  BoxCollider2D* trigger = Box("Mover", {-5, 0, 0});
  trigger->isTrigger = true;
  Body(trigger->gameObject(), RigidbodyType2D::Kinematic);
  // The move is made inside the engine's own fixed update, so this test goes through Tick and not
  // through a direct physics step.
  auto* mover = trigger->gameObject().AddComponent<MoveInFixedUpdate>();
  mover->to = {0.2f, 0, 0};
  Debug::Clear();
  // A frame need not contain a fixed step, so it ticks until the contact shows up, for ten frames
  // at most.
  for (int frame = 0; frame < 10 && log.empty(); ++frame) engine->Tick();
  // The step that followed the move saw it.
  EXPECT_EQ(mover->fixedUpdates, 1);
  EXPECT_EQ(log, Events{"Target trigger enter Mover"});
  // One failing callback gives one entry, and the listener added after it still heard the contact.
  ASSERT_EQ(Debug::Entries().size(), 1u);
  EXPECT_NE(Debug::Entries()[0].text.find("OnTriggerEnter2D on /Target: thrown on enter"), std::string::npos)
      << Debug::Entries()[0].text;
}

TEST_F(PhysicsTest, ACallbackThatDestroysItsOwnObjectAndFailsIsLogged) {
  GameObject& target = Box("Target", {0, 0, 0})->gameObject();
  target.AddComponent<VanishAndThrow>();
  BoxCollider2D* trigger = Box("Mover", {0.2f, 0, 0});
  trigger->isTrigger = true;
  Body(trigger->gameObject(), RigidbodyType2D::Kinematic);
  Debug::Clear();
  engine->physics().Step(0.02f);
  EXPECT_EQ(engine->Find("Target"), nullptr);
  ASSERT_FALSE(Debug::Entries().empty());
  // The object is gone when the error is written, so the entry has no path to name, and the thrown
  // int gives no message. Compare the test before, where both are present.
  EXPECT_NE(Debug::Entries().back().text.find("OnTriggerEnter2D on a destroyed object: unknown error"), std::string::npos)
      << Debug::Entries().back().text;
}

}  // namespace
}  // namespace pw
