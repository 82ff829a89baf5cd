// Pressing, moving, turning and returning objects.
#include <cmath>

#include "drag_fixture.h"
#include "platform/core/time.h"

namespace pw::drag_test {
namespace {

using Marrowfield::Fetchling::Drag;
using Marrowfield::Fetchling::Lerp;
using Marrowfield::Fetchling::Return;
using Marrowfield::Fetchling::Space;

using DragController = DragScene;

void ExpectAt(const GameObject& o, Vec3 p, float tolerance = 1e-4f) {
  EXPECT_NEAR(o.position().x, p.x, tolerance);
  EXPECT_NEAR(o.position().y, p.y, tolerance);
  EXPECT_NEAR(o.position().z, p.z, tolerance);
}

// The threshold is 20 pixels, and a world unit is 100 pixels on this screen.
TEST_F(DragController, TheThresholdIsASquareAndStaysPassedUntilTheNextPress) {
  Fetchling* f = Draggable("Box", {1, 1, 0});
  GameObject& box = f->gameObject();
  Vec2 press{1.3f, 1.3f};  // inside the box, off its centre
  Press(press);
  // The diagonal travel is about 27 pixels, which a round threshold of 20 would let through. Each
  // axis has only 19, so the box must stay.
  Hold(press + Vec2{0.19f, 0.19f});  // 19 pixels right and up
  ExpectAt(box, {1, 1, 0});
  Hold(press + Vec2{0.2f, 0});  // 20 pixels along one axis
  ExpectAt(box, {1.5f, 1.3f, 0});
  Hold(press);  // back at the press point, it still follows
  ExpectAt(box, {1.3f, 1.3f, 0});
  Release(20);

  ExpectAt(box, {1, 1, 0});  // returned

  // A new press measures from itself again.
  Press({1.3f, 1.3f});
  // Ten pixels on each axis from the new press. Had the passed threshold carried over from the
  // last drag, the box would move here.
  Hold({1.4f, 1.4f});
  ExpectAt(box, {1, 1, 0});
}

TEST_F(DragController, MovesFollowThePointerWithOffsetsSensitivityAndClamps) {
  struct Case {
    const char* what;
    void (*configure)(Fetchling&);
    Vec2 to;        // the pointer's last place (pressed at the box's centre + (0.4, 0))
    Vec3 expected;  // the box there
  };
  // The box is grabbed 0.4 right of its centre, so with the grab offset kept the pointer at x 3
  // puts it at 3 - 0.4 = 2.6. Expected z values of 0 are replaced below by the box's own z.
  const Case cases[] = {
      {"centred on the pointer by default", [](Fetchling&) {}, {3, 2}, {3, 2, 0}},
      {"the grab offset kept: grabbed right of the centre, the box stays left of the pointer",
       [](Fetchling& f) { f.CenterOnPointer = false; }, {3, 2}, {2.6f, 2, 0}},
      {"sensitivity scales the pointer's position, not its travel", [](Fetchling& f) { f.DragSensitivity = 2; },
       {3, 2}, {6, 4, 0}},
      {"an offset in world units", [](Fetchling& f) {
         f.OffsetPosition = true;
         // Added to the pointer's place: 3 + 0.5 and 2 - 1 give (3.5, 1).
         f.PositionOffset = {0.5f, -1};
       }, {3, 2}, {3.5f, 1, 0}},
      {"an offset given in screen pixels is converted as a point", [](Fetchling& f) {
         f.OffsetPosition = true;
         // The screen's centre is pixel (960, 540), so 1060 lies 100 pixels, or one unit, to the
         // right and moves the box from x 3 to 4.
         f.PositionOffset = {1060, 540};  // world (1, 0)
         f.PositionOffsetSpace = Space::Screen;
       }, {3, 2}, {4, 2, 0}},
      {"clamped into the limits", [](Fetchling& f) {
         f.ClampPosition = true;
         f.PositionMinimum = {-1, -1};
         f.PositionMaximum = {1, 1};
       }, {3, -4}, {1, -1, 0}},
      {"limits in the viewport", [](Fetchling& f) {
         f.ClampPosition = true;
         // The view is 19.2 by 10.8 units around the origin, so 0.75 is a quarter of that past the
         // centre: 4.8 and 2.7. The pointer's x of 6 is cut to 4.8, and its y of 2 is within the
         // limits.
         f.PositionMinimum = {0.5f, 0.5f};  // world (0, 0)
         f.PositionMaximum = {0.75f, 0.75f};  // world (4.8, 2.7)
         f.ClampSpace = Space::Viewport;
       }, {6, 2}, {4.8f, 2, 0}},
      {"a minimum above the maximum: below it the minimum, anything else the maximum", [](Fetchling& f) {
         f.ClampPosition = true;
         // The minimum is tested first: x 1.5 is below 2 and becomes 2, while y 3 is not below 2
         // but is above 1 and becomes 1.
         f.PositionMinimum = {2, 2};
         f.PositionMaximum = {1, 1};
       }, {1.5f, 3}, {2, 1, 0}},
      {"dragged at a z of its own", [](Fetchling& f) {
         f.UseCurrentZ = false;
         f.DragPositionZ = -4;
       }, {3, 2}, {3, 2, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(0.02);
    Fetchling* f = Draggable("Box", {0, 0, 2});
    f->ReturnType = Return::Message;  // stays where dropped
    // Receives the message sent at the drop, which would otherwise be logged as having no
    // receiver.
    f->gameObject().AddComponent<MessageLog>();
    c.configure(*f);
    Press({0.4f, 0});
    // Already 110 and 100 pixels from the press, so the threshold is passed before the move that
    // is measured.
    Hold({1.5f, 1});
    Hold(c.to);
    Vec3 expected = c.expected;
    // The box starts at z 2 and keeps it during the drag unless the case gives the drag a z of its
    // own.
    if (f->UseCurrentZ) expected.z = 2;
    ExpectAt(f->gameObject(), expected);
    Release();
    EXPECT_EQ(f->gameObject().position().z, 2) << "the start z comes back at the release";
  }
}

// The box moves at most once between two physics steps, however many frames are drawn meanwhile.
TEST_F(DragController, MovesAndPhysicsStepsAlternate) {
  Start(0.05);  // three frames to a physics step
  Fetchling* f = Draggable("Box", {0, 0, 0});
  auto* steps = f->gameObject().AddComponent<StepCounter>();
  // The pointer advances only 10 pixels a frame, so the threshold would swallow the first move.
  f->UseDragThreshold = false;
  f->ReturnType = Return::Message;
  f->gameObject().AddComponent<MessageLog>();
  Press({0, 0});
  // Starting at -1 lets the first move pass the check below even if no physics step has been
  // counted yet.
  int moves = 0, stepsBefore = steps->steps, stepsAtLastMove = -1;
  float x = 0;
  for (int frame = 1; frame <= 24; ++frame) {
    Hold({0.1f * frame, 0}, 1);
    float now = f->gameObject().position().x;
    // Frames in which the box stood still are expected here and are not counted.
    if (now == x) continue;
    ++moves;
    EXPECT_NEAR(now, 0.1f * frame, 1e-5f) << "a move goes to where the pointer is";
    EXPECT_GT(steps->steps, stepsAtLastMove) << "a physics step came between two moves (frame " << frame << ")";
    stepsAtLastMove = steps->steps;
    x = now;
  }
  EXPECT_EQ(moves, steps->steps - stepsBefore) << "one move after every physics step";
  // 24 frames at three to a step make eight steps; seven allows for where the first step falls.
  EXPECT_GE(moves, 7);
}

TEST_F(DragController, ReturnsWhenDroppedOnNothing) {
  struct Case {
    const char* what;
    void (*configure)(Fetchling&);
    bool returning;   // right after the release
    Vec3 halfway;     // 0.125 s after the release
  };
  // The three lerps are tuned to the same 0.25 s: 5 units at 20 a second, and 500 pixels at 2000 a
  // second. Each should therefore be at x 2.5 after half that time.
  const Case cases[] = {
      {"snap", [](Fetchling& f) { f.ReturnType = Return::Snap; }, false, {0, 0, 0}},
      {"lerp over 0.25 s", [](Fetchling&) {}, true, {2.5f, 0, 0}},
      {"lerp at 20 units a second over 5 units", [](Fetchling& f) { f.ReturnLerpType = Lerp::Speed; }, true,
       {2.5f, 0, 0}},
      {"lerp at 2000 screen pixels a second over 500 pixels", [](Fetchling& f) {
         f.ReturnLerpType = Lerp::Speed;
         f.ReturnLerpSpeed = 2000;
         f.ReturnLerpSpace = Space::Screen;
       }, true, {2.5f, 0, 0}},
      {"a message: left where it is", [](Fetchling& f) { f.ReturnType = Return::Message; }, false, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(0.02);
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->gameObject().AddComponent<MessageLog>();
    c.configure(*f);
    auto* collider = f->gameObject().GetComponent<Collider2D>();
    Press({0, 0});
    Hold({2, 0});
    Hold({5, 0});
    // Lifts the pointer without running a frame, so the single Tick below is the release frame and
    // its time can be taken.
    Release(0);
    engine->input().SetPointer(ScreenOf({5, 0}), false);
    engine->Tick();  // the release
    double released = Time::time();
    EXPECT_EQ(f->isReturning(), c.returning);
    EXPECT_EQ(collider->enabled(), !c.returning) << "not pressed nor touched while it returns";
    while (Time::time() < released + 0.125 - 1e-6) engine->Tick();
    // 0.125 s is seven and a half frames, so the check may come half a frame late. At 20 units a
    // second that is about 0.17 units, inside the tolerance.
    ExpectAt(f->gameObject(), c.halfway, 0.2f);
    Frames(20);
    EXPECT_FALSE(f->isReturning());
    EXPECT_TRUE(collider->enabled());
    // Only the message case expects x 5 halfway, and it stays there; the others must have reached
    // the start.
    ExpectAt(f->gameObject(), c.halfway.x == 5 ? Vec3{5, 0, 0} : Vec3{0, 0, 0});
  }
  // The log is static and outlives the engine that each case replaces, so a message from any other
  // case would show up here too.
  EXPECT_EQ(Take(), std::vector<std::string>{"Box OnDropNoTarget 0 0 0"}) << "only the message return sends";
}

TEST_F(DragController, ALerpReturnTravelsAtTheDragZAndTakesTheStartZOnArrival) {
  Fetchling* f = Draggable("Box", {0, 0, 2});
  f->UseCurrentZ = false;
  f->DragPositionZ = -3;
  Press({0, 0});
  Hold({4, 0});
  EXPECT_EQ(f->gameObject().position().z, -3);
  // Three frames are 0.05 s of a 0.25 s return, so the box is still on its way and still at the
  // drag's z.
  Release(3);
  ASSERT_TRUE(f->isReturning());
  EXPECT_EQ(f->gameObject().position().z, -3);
  Frames(20);
  ExpectAt(f->gameObject(), {0, 0, 2});
}

TEST_F(DragController, ATapReturnsToWhereTheObjectAlreadyIsAndIsDoneAtOnce) {
  // A lerp over time and one paced by speed: the object is at the end from the first frame.
  Fetchling* lerp = Draggable("Lerp", {-3, 0, 0});
  Fetchling* speed = Draggable("Speed", {3, 0, 0});
  speed->ReturnLerpType = Lerp::Speed;
  for (Fetchling* f : {lerp, speed}) {
    SCOPED_TRACE(f->gameObject().name);
    Vec3 at = f->gameObject().position();
    Press(at.xy());
    Release();
    EXPECT_FALSE(f->isReturning());
    EXPECT_TRUE(f->gameObject().GetComponent<Collider2D>()->enabled());
    ExpectAt(f->gameObject(), at);
  }
}

TEST_F(DragController, TheNoTargetMessageCarriesTheStartInItsSpaceAndNeedsAReceiver) {
  Fetchling* told = Draggable("Told", {-2, 1, 0});
  told->ReturnType = Return::Message;
  told->DropNoTargetValueSpace = Space::Screen;
  told->gameObject().AddComponent<MessageLog>();
  Fetchling* unheard = Draggable("Unheard", {3, 0, 0});
  unheard->ReturnType = Return::Message;
  DragThrough({-2, 1}, {{-1, 1}});
  // The start (-2, 1) is 200 pixels left of and 100 above the screen's centre (960, 540). The drop
  // place would have read 860 640.
  EXPECT_EQ(Take(), std::vector<std::string>{"Told OnDropNoTarget 760 640 0"});
  DragThrough({3, 0}, {{4, 0}});
  // This object has no MessageLog, so the message is reported as unheard and the object stays
  // where it was dropped.
  EXPECT_EQ(Logged("Fetchling: SendMessage OnDropNoTarget has no receiver"), 1);
  ExpectAt(unheard->gameObject(), {4, 0, 0});
}

// Bare lacks both components but reports only the collider, so that check comes first and ends the
// setup. Bodiless gets past it and reports the body.
TEST_F(DragController, NeedsAColliderAndAPhysicsBody) {
  GameObject* bare = engine->CreateObject("Bare");
  bare->AddComponent<Fetchling>();
  GameObject* bodiless = engine->CreateObject("Bodiless");
  bodiless->SetLocalPosition({3, 0, 0});
  bodiless->AddComponent<BoxCollider2D>();
  bodiless->AddComponent<Fetchling>();
  Frames(1);
  EXPECT_EQ(Logged("Fetchling: This GameObject needs a Collider2D component!"), 1);
  EXPECT_EQ(Logged("Fetchling: This GameObject needs a Rigidbody2D component!"), 1);
  DragThrough({3, 0}, {{4, 1}});
  EXPECT_EQ(bodiless->position(), (Vec3{3, 0, 0})) << "nothing was prepared for it";
}

// ---- turning ----

// The pointer 2 units from a wheel at the origin (behind the pointer's depth), at an angle
// counted as the wheel's: 0 above, 90 to the left.
Vec2 AroundWheel(float degrees) {
  // At 90 this gives (-2, 0), left of the wheel, and at 180 it gives (0, -2), below it.
  float a = degrees * kDegToRad;
  return {-2 * std::sin(a), 2 * std::cos(a)};
}

class Turning : public DragScene {
 protected:
  // Read when Wheel creates the object, so a test that wants another depth must set it first.
  float depth = 1000;
  // The collider reaches 3 units from the centre, so a pointer circling at 2 units always presses
  // inside it.
  Fetchling* Wheel(float clampFrom, float clampTo, bool clamp = true) {
    // Far behind the pointer's depth the angle is the plain angle around the wheel.
    Fetchling* f = Draggable("Wheel", {0, 0, depth}, {6, 6});
    f->DragType = Drag::Rotation;
    f->ClampRotation = clamp;
    f->RotationMinimum = clampFrom;
    f->RotationMaximum = clampTo;
    f->gameObject().AddComponent<MessageLog>();
    return f;
  }
  // Brings the angle into 0 to 360, so that -10 and 350 compare as the same turn.
  static float Angle(const Fetchling& f) {
    float z = std::fmod(f.gameObject().eulerAngles().z, 360.f);
    return z < 0 ? z + 360 : z;
  }
};

TEST_F(Turning, FollowsThePointersAngleAroundTheObject) {
  Fetchling* f = Wheel(0, 0, false);
  Press(AroundWheel(0));
  for (float to : {90.f, 180.f, 270.f, 45.f}) {
    Hold(AroundWheel(to));
    EXPECT_NEAR(Angle(*f), to, 0.01f) << to;
  }
  Release();
  f->gameObject().SetEulerAngles({0, 0, 30});
  Press(AroundWheel(90));  // grabbed at 90 while it stands at 30
  Hold(AroundWheel(150));
  EXPECT_NEAR(Angle(*f), 90, 0.01f) << "the angle at the press plus the turn since";
  Release();

  // Near the pointer's depth the look rotation's angle leans towards the axes:
  // atan2(|d| dx, -dz dy) with d = (sqrt 2, -sqrt 2, 10).
  Start(0.02);
  depth = 10;
  f = Wheel(0, 0, false);
  Press(AroundWheel(0));
  Hold(AroundWheel(45));
  // The factor sqrt 2 cancels, leaving |d| = sqrt(2 + 2 + 100) against 10. That is about 45.56
  // degrees, far enough from the plain 45 to tell the two formulas apart.
  EXPECT_NEAR(Angle(*f), std::atan2(std::sqrt(104.f), 10.f) / kDegToRad, 0.01f);
}

TEST_F(Turning, ClampsToTheNearerEndOfTheArcAlsoWhenTheArcWrapsThroughZero) {
  struct Case {
    float from, to;      // the allowed arc
    float press, turn;   // pointer angles at the press and at the move (the wheel stands at 0)
    float expected;
  };
  // Distances to the ends are taken around the circle. In the arc 0..90, 300 is 60 from 0 but 150
  // from 90, so it becomes 0. In 270..90, 200 is 70 from 270 and 110 from 90, so it becomes 270.
  // The last case turns by -190, which is 170, and that is nearer to 90.
  const Case cases[] = {
      {0, 90, 0, 60, 60},     {0, 90, 0, 100, 90},  {0, 90, 0, 300, 0},   {0, 90, 0, 200, 90},
      {270, 90, 0, 30, 30},   {270, 90, 0, 300, 300}, {270, 90, 0, 200, 270}, {270, 90, 0, 160, 90},
      // grabbed at 350, turned to 160: an unwrapped -190, outside the arc
      {270, 90, 350, 160, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "arc " << c.from << ".." << c.to << ", turn " << c.press << " -> " << c.turn);
    Start(0.02);
    Fetchling* f = Wheel(c.from, c.to);
    Press(AroundWheel(c.press));
    Hold(AroundWheel(c.turn));
    EXPECT_NEAR(Angle(*f), c.expected, 0.01f);
    Release();
  }
}

TEST_F(Turning, NeitherMovesNorReturnsNorSends) {
  Fetchling* f = Wheel(0, 0, false);
  f->ReturnType = Return::Message;
  // Lies right on the wheel and has a message log of its own, so any hover or drop sent by a
  // turning object would be recorded.
  Target("Pad", {0, 0, depth}, true, {8, 8});
  Press(AroundWheel(0));
  Hold(AroundWheel(90));
  Release(20);
  EXPECT_EQ(f->gameObject().position(), (Vec3{0, 0, depth}));
  EXPECT_FALSE(f->isReturning());
  EXPECT_TRUE(messages().empty()) << messages().front();
}

}  // namespace
}  // namespace pw::drag_test
