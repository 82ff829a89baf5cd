// Finding the targets under a dragged object: contacts, casts and filters.
#include <cmath>

#include "drag_fixture.h"

namespace pw::drag_test {
namespace {

using Marrowfield::Fetchling::Origin;
using Marrowfield::Fetchling::Shape;
using Marrowfield::Fetchling::Size;

using DropTargets = DragScene;
using Names = std::vector<std::string>;

// Casting in the listed cardinal directions only (the others off).
void CastOnly(Fetchling& f, bool up, bool down, bool left, bool right) {
  // Trigger contacts are on by default and would mix their targets with those of the casts. A test
  // that wants both must switch TargetTriggers on again after this call.
  f.TargetTriggers = false;
  f.TargetCasting = true;
  f.CastCardinal = true;
  f.CastUp = up;
  f.CastDown = down;
  f.CastLeft = left;
  f.CastRight = right;
}

// Drops at (5, 0) among: Pad, a trigger there; Crate, a solid dynamic body touching it from
// below; Post, far to the right; Block and Beacon above it, 1.2 and 3 units up.
TEST_F(DropTargets, ComeFromTriggersCollisionsAndCasts) {
  struct Case {
    const char* what;
    void (*configure)(Fetchling&);
    Names dropped;
  };
  // At the drop the box spans x 4.5 to 5.5 and its rays start at (5, 0). Post begins at x 11.5, so
  // a ray cut at 3 units ends at x 8, short of it. Block spans y 0.7 to 1.7 and Beacon 2.5 to 3.5,
  // so a ray that starts 2 units up is already past Block. The offset puts the upward ray at x 7,
  // between Pad's edge at 5.5 and Post.
  const Case cases[] = {
      {"trigger contacts (the default)", [](Fetchling&) {}, {"Pad"}},
      {"collision contacts", [](Fetchling& f) {
         f.TargetTriggers = false;
         f.TargetCollisions = true;
       }, {"Crate"}},
      {"a ray to the right: the pad it starts in, then the post", [](Fetchling& f) { CastOnly(f, false, false, false, true); },
       {"Pad", "Post"}},
      {"a ray to the right cut at 3 units", [](Fetchling& f) {
         CastOnly(f, false, false, false, true);
         f.LimitDistance = true;
         f.TargetDistance = 3;
       }, {"Pad"}},
      {"a ray up from 2 units out, past the block", [](Fetchling& f) {
         CastOnly(f, true, false, false, false);
         f.AddFromDistance = true;
         f.CastFromDistance = 2;
       }, {"Beacon"}},
      {"a ray up shifted by an offset beside everything", [](Fetchling& f) {
         CastOnly(f, true, false, false, false);
         f.OffsetCast = true;
         f.CastOffset = {2, 0};
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(0.02);
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->ReturnType = Marrowfield::Fetchling::Return::Snap;
    c.configure(*f);
    Target("Pad", {5, 0, 0});
    // Crate reaches up to y -0.45 and so overlaps the box, whose lower edge is at -0.5, by 0.05.
    // Its dynamic body makes a collision contact with the kinematic box possible, and without
    // gravity it stays in place until the box arrives.
    Target("Crate", {5, -1.2f, 0}, false, {1, 1.5f})->AddComponent<Rigidbody2D>()->gravityScale = 0;
    Target("Post", {12, 0, 0}, false);
    Target("Block", {5, 1.2f, 0}, false);
    Target("Beacon", {5, 3, 0}, false);
    DragThrough({0, 0}, {{2, 0}, {5, 0}});
    Names expected;
    for (const std::string& n : c.dropped) expected.push_back(n + " OnDrop Box");
    EXPECT_EQ(Take(), expected);
  }
}

// Pad is reported by the contact, the upward cast and the cast to the right, yet it takes one
// place in the list and gets one drop. The drops go out in the order of the list.
TEST_F(DropTargets, AreListedOnceInTheOrderOfTheirFirstReport) {
  Fetchling* f = Draggable("Box", {0, 0, 0});
  CastOnly(*f, true, false, false, true);
  f->TargetTriggers = true;  // and contacts
  Target("Pad", {3, 0, 0}, true, {3, 3});  // under the box: a contact and both casts' start
  Target("Post", {8, 0, 0}, false);        // found by the right cast
  Press({0, 0});
  Hold({3, 0});
  // Holding still for more frames repeats the reports, which must add neither target again.
  Hold({3, 0});
  EXPECT_EQ(TargetNames(*f), (Names{"Pad", "Post"}));
  Release();
  EXPECT_EQ(Take(), (Names{"Pad OnDrop Box", "Post OnDrop Box"}));
}

// The limit counts distinct targets. Two targets reported again and again fit a maximum of 2; a
// third distinct one raises the error and is not stored.
TEST_F(DropTargets, AFullListRaisesForANewTargetAndIgnoresARepeatedOne) {
  Fetchling* f = Draggable("Box", {0, 0, 0});
  f->MaximumTargets = 2;
  CastOnly(*f, true, false, false, false);
  f->TargetTriggers = true;
  Target("A", {3, 0, 0}, true, {3, 3});
  Target("B", {3, 0, 0}, true, {2, 2});
  Press({0, 0});
  Hold({3, 0}, 6);  // both by contact and again by the cast, at every step
  // Logged() counts from the beginning of the test, so this check for zero has to come before the
  // second half, which provokes the error.
  EXPECT_EQ(Logged("Fetchling"), 0) << "two fit, and repeats are no new targets";
  Release();
  Take();

  // The new engine replaces the one that owned the first box, so f must be set again before it is
  // used.
  Start(0.02);
  f = Draggable("Box", {0, 0, 0});
  f->MaximumTargets = 2;
  // The three triggers share one centre, so the box at (-3, 0) touches all of them at once and one
  // is too many for the list.
  Target("C", {-3, 0, 0}, true, {3, 3});
  Target("D", {-3, 0, 0}, true, {2, 2});
  Target("E", {-3, 0, 0}, true, {1.5f, 1.5f});
  Press({0, 0});
  Hold({-3, 0}, 6);
  // The error may come again while the box is held over the third target, so its exact count is
  // left open.
  EXPECT_GE(Logged("Fetchling: Targets exceeded \"Maximum Targets\""), 1);
  EXPECT_EQ(f->targetCount(), 2);
  EXPECT_TRUE(f->gameObject().GetComponent<Collider2D>()->enabled()) << "enabled again after a failed cast pass";
  Release();
}

TEST_F(DropTargets, ComeOnlyFromContactsWhileTheObjectIsHeld) {
  // The box lies on a pad before it is ever pressed, then is moved off it by a script.
  Fetchling* f = Draggable("Box", {0, 0, 0});
  Target("Pad", {0, 0, 0});
  // These frames let the contact with the pad be reported while nothing is held; such a report
  // must not wait in the list for the next press.
  Frames(10);
  f->gameObject().SetPosition({4, 0, 0});
  Frames(3);
  // The box now spans x 3.5 to 4.5 and the pad ends at 0.5. A drop could only come from a contact
  // remembered from before the press.
  Press({4, 0});
  Release();
  EXPECT_EQ(Take(), Names{}) << "a tap away from the pad drops on nothing";
}

TEST_F(DropTargets, PassFiltersByTagAndNameWithWildcards) {
  struct Case {
    bool byTag;
    Names valid;
    bool wildcard;
    const char* name;  // of the candidate, tagged "Card3" too
    bool accepted;
  };
  // One matching pattern is enough, as "*4" with "Card*" shows, and an empty tag list accepts
  // nothing. Matching is case-sensitive. With wildcards on, a star at an end of the pattern leaves
  // that end of the text free, and a pattern without stars matches anywhere inside, so "ar"
  // accepts "Card3". "*ard" is refused because the text must end there, and "Card?" because a
  // question mark does not stand for one character.
  const Case cases[] = {
      {false, {"Card*"}, true, "Card3", true},  {false, {"*3"}, true, "Card3", true},
      {false, {"*ar*"}, true, "Card3", true},   {false, {"ar"}, true, "Card3", true},
      {false, {""}, true, "Card3", true},       {false, {"ar"}, false, "Card3", false},
      {false, {"Card3"}, false, "Card3", true}, {false, {"card3"}, false, "Card3", false},
      {false, {"*4", "Card*"}, true, "Card3", true}, {false, {"*"}, true, "", false},
      {false, {"*ard"}, true, "Card3", false},  {false, {"Car*d"}, true, "Card3", false},
      {true, {}, false, "Card3", false},        {true, {"Card?"}, true, "Card3", false},
      {true, {"*rd3"}, true, "Card3", true},
  };
  for (const Case& c : cases) {
    // The trace names only the last pattern of a list. The test for an empty list is needed
    // because back() on an empty vector is undefined.
    SCOPED_TRACE(testing::Message() << (c.byTag ? "tag" : "name") << " filter " << (c.valid.empty() ? "(none)" : c.valid.back())
                                    << (c.wildcard ? " with wildcards" : " exact") << " on \"" << c.name << "\"");
    Start(0.02);
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->ReturnType = Marrowfield::Fetchling::Return::Snap;
    f->FilterTargets = true;
    (c.byTag ? f->ByTag : f->ByName) = true;
    (c.byTag ? f->ValidTags : f->ValidNames) = c.valid;
    (c.byTag ? f->UseTagWildcard : f->UseNameWildcard) = c.wildcard;
    GameObject* card = Target(c.name, {3, 0, 0});
    card->tag = "Card3";
    DragThrough({0, 0}, {{3, 0}});
    EXPECT_EQ(!Take().empty(), c.accepted);
  }
}

// Pad can come only from the contact here, since the cast skips its layer 3. Without filtering the
// contact is kept and Pad is dropped on before Beam; with filtering it is refused and only Beam is
// left. Post is skipped by the cast in both runs and does not shield Beam behind it.
TEST_F(DropTargets, LayersRestrictTheCastsAlwaysButTheContactsOnlyWhenFiltering) {
  for (bool filter : {false, true}) {
    SCOPED_TRACE(filter ? "filtering" : "not filtering");
    Start(0.02);
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->ReturnType = Marrowfield::Fetchling::Return::Snap;
    CastOnly(*f, false, false, false, true);
    f->TargetTriggers = true;
    f->ByLayer = true;
    // The field is a mask with one bit per layer, so 1 << 5 admits layer 5 alone.
    f->ValidLayers = 1 << 5;
    f->FilterTargets = filter;
    Target("Pad", {3, 0, 0})->layer = 3;     // touched, on another layer
    Target("Post", {8, 0, 0}, false)->layer = 3;  // in the cast's way, on another layer
    Target("Beam", {10, 0, 0}, false)->layer = 5;
    DragThrough({0, 0}, {{3, 0}});
    EXPECT_EQ(Take(), filter ? (Names{"Beam OnDrop Box"}) : (Names{"Pad OnDrop Box", "Beam OnDrop Box"}));
  }
}

// A quarter turn maps (x, y) to (-y, x): up becomes (-1, 0), up-right (-1, 1) and the custom (0.5,
// -0.5) becomes (0.5, 0.5). The limit of 2 is in world units whatever the direction's length.
// Scaled by that length, the diagonal would reach 2.83 and find Beyond, and the custom cast would
// reach 1.41 and miss Custom.
TEST_F(DropTargets, CastDirectionsTurnWithTheObjectAtThePressAndDiagonalsReachAsFar) {
  Fetchling* f = Draggable("Box", {0, 0, 0});
  f->TargetCasting = true;
  f->CastCardinal = true;
  f->CastDiagonal = true;
  f->CastDown = f->CastLeft = f->CastRight = false;
  f->CastUpLeft = f->CastDownLeft = f->CastDownRight = false;
  f->CustomCasts = {{0.5f, -0.5f}};
  f->LimitDistance = true;
  f->TargetDistance = 2;
  f->gameObject().SetEulerAngles({0, 0, 90});
  Target("Near", {-1.3f, 1.3f, 0}, false, {0.1f, 0.1f});    // 1.84 along the turned up-right diagonal
  Target("Beyond", {-1.5f, 1.5f, 0}, false, {0.1f, 0.1f});  // 2.12 along it
  Target("Far", {1.6f, 1.6f, 0}, false, {0.1f, 0.1f});      // 2.26 along the turned custom direction
  Target("Custom", {1.2f, 1.2f, 0}, false, {0.1f, 0.1f});   // 1.70 along it
  Target("West", {-1.9f, 0, 0}, false, {0.1f, 0.1f});       // 1.9 along the turned up
  Press({0, 0});
  f->gameObject().SetEulerAngles({0, 0, 180});  // turns later: the casts keep their directions
  Hold({0.3f, 0});
  // From (0.3, 0) West's near edge at x -1.85 is 2.15 away and out of reach; back at the origin it
  // is 1.85 away and found again.
  Hold({0, 0});
  // Casts are kept in the order cardinal, diagonal, custom, and the target names below follow the
  // same order.
  ASSERT_EQ(f->casts().size(), 3u);
  EXPECT_NEAR(f->casts()[0].direction().x, -1, 1e-5f);
  EXPECT_NEAR(f->casts()[0].direction().y, 0, 1e-5f);
  EXPECT_NEAR(f->casts()[1].direction().Magnitude(), std::sqrt(2.f), 1e-5f) << "diagonals are not normalised";
  EXPECT_EQ(TargetNames(*f), (Names{"West", "Near", "Custom"}));
  Release();
}

TEST_F(DropTargets, DebugLinesShowEachCastForOneFrame) {
  Fetchling* f = Draggable("Box", {0, 0, 0});
  CastOnly(*f, false, false, false, true);
  f->CastDiagonal = true;
  f->CastUpLeft = f->CastDownLeft = f->CastDownRight = false;
  f->DrawDebugLines = true;
  Press({0, 0});
  do Hold({1, 0}, 1);
  while (engine->debugLines().empty());  // a frame with a move
  ASSERT_EQ(engine->debugLines().size(), 2u);
  for (const DebugLine& line : engine->debugLines()) {
    EXPECT_NEAR(Vec3::Distance(line.start, line.end), 9999, 0.01f) << "unbounded casts draw 9999 long";
    EXPECT_EQ(line.color, (Color{1, 0.92156863f, 0.015686275f, 1}));
  }
  // The line starts at (1, 0) and runs equally far in x and y, about 7070 each, which gives the
  // length 9999 although the cast's own direction is not normalised.
  EXPECT_NEAR(engine->debugLines()[1].end.x - 1, engine->debugLines()[1].end.y, 0.01f) << "along the unit diagonal";
  Release();
  EXPECT_EQ(engine->debugLines().size(), 2u) << "the release's cast";
  Frames(1);
  EXPECT_TRUE(engine->debugLines().empty()) << "gone the frame after";
}

TEST_F(DropTargets, NormalizedShapesTakeTheDrawnSizeAndNeedARenderer) {
  struct Case {
    Shape shape;
    Size size;
    Vec2 boxSize;
    float radius;  // of a circle
    Vec2 box;      // of a box
  };
  // The sprite of 200 x 100 pixels is drawn 2 x 1 units. Normalized multiplies that by BoxSize,
  // and a circle takes half of the larger side: {0.5, 3} gives 1 x 3 and a radius of 1.5. Fixed
  // takes BoxSize as world units. The radius -1 in the box rows is not read.
  const Case cases[] = {
      {Shape::Circle, Size::Normalized, {1, 1}, 1, {}},
      {Shape::Circle, Size::Normalized, {0.5f, 3}, 1.5f, {}},
      {Shape::Box, Size::Normalized, {1, 1}, -1, {2, 1}},
      {Shape::Circle, Size::Fixed, {1, 1}, 0.5f, {}},
      {Shape::Box, Size::Fixed, {3, 4}, -1, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(c.shape) << " size " << static_cast<int>(c.size));
    Start(0.02);
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->gameObject().AddComponent<SpriteRenderer>()->sprite = Sprite::LoadAsset("shape:rect?w=200&h=100");
    f->TargetCasting = true;
    f->CustomCasts = {{1, 0}};
    f->CastShape = c.shape;
    f->ShapeSizeType = c.size;
    f->BoxSize = c.boxSize;
    Press({0, 0});
    ASSERT_EQ(f->casts().size(), 1u);
    if (c.shape == Shape::Circle) {
      EXPECT_FLOAT_EQ(f->casts()[0].circleRadius(), c.radius);
    } else {
      EXPECT_EQ(f->casts()[0].boxSize(), c.box);
    }
    Release();
  }

  Start(0.02);
  Fetchling* bare = Draggable("Bare", {0, 0, 0});
  bare->TargetCasting = true;
  bare->CustomCasts = {{1, 0}};
  bare->CastShape = Shape::Box;
  // Post is solid and in the way of the custom cast, so it would get the drop if a cast were made
  // in spite of the missing renderer.
  Target("Post", {4, 0, 0}, false);
  DragThrough({0, 0}, {{1, 0}});
  EXPECT_EQ(Logged("Fetchling: This GameObject needs a SpriteRenderer"), 1);
  EXPECT_EQ(Take(), Names{}) << "no casts without the drawn size";
}

TEST_F(DropTargets, CastsFromTheColliderCentreOrItsEdge) {
  struct Case {
    Origin from;
    float startX;  // where a ray to the right starts, the box's collider shifted 1 to the right
  };
  // The pointer at x 2 carries the object's own position, not the point where it was grabbed. The
  // collider's centre is then at 3 and its right edge, half a unit further, at 3.5.
  for (Case c : {Case{Origin::ObjectCenter, 2}, Case{Origin::ColliderCenter, 3}, Case{Origin::ColliderEdge, 3.5f}}) {
    SCOPED_TRACE(static_cast<int>(c.from));
    Start(0.02);
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->gameObject().GetComponent<Collider2D>()->offset = {1, 0};
    CastOnly(*f, false, false, false, true);
    f->CastFrom = c.from;
    // The shifted collider spans x 0.5 to 1.5, so a press at the object's position would miss it.
    Press({1, 0});
    Hold({2, 0});
    ASSERT_EQ(f->casts().size(), 1u);
    EXPECT_NEAR(f->casts()[0].origin().x, c.startX, 1e-4f);
    EXPECT_NEAR(f->casts()[0].origin().y, 0, 1e-4f);
    Release();
  }
}

}  // namespace
}  // namespace pw::drag_test
