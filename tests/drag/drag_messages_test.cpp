// Hover and drop messages, and the values they carry.
#include "drag_fixture.h"

namespace pw::drag_test {
namespace {

using Marrowfield::Fetchling::Recipient;
using Marrowfield::Fetchling::ValueType;

using DragMessages = DragScene;
using Names = std::vector<std::string>;

// Triggers A at (3, 0) and B at (4, 0): a 1 x 1 box at 2.8 is over A alone, at 3.5 over both,
// at 4.4 over B alone.
constexpr Vec2 kOverA{2.8f, 0}, kOverBoth{3.5f, 0}, kOverB{4.4f, 0}, kAway{0, 3};

// Each case plays its path in a fresh engine and compares the log point by point, so path and
// afterEachPoint must have the same length. The lines are compared in order as well: a target
// newly entered is reported before one the box stays over or leaves.
TEST_F(DragMessages, HoverMessagesComeOnEnteringStayingAndLeaving) {
  struct Case {
    const char* what;
    bool enter, stay, exit;
    std::vector<Vec2> path;
    std::vector<Names> afterEachPoint;
  };
  // The box is 1 wide, A spans x 2.5 to 3.5 and B 3.5 to 4.5. In the second case the box at 2.8
  // covers 2.3 to 3.3 and enters A; at 3.5 it covers 3 to 4, so it enters B and stays over A; at
  // 4.4 it covers 3.9 to 4.9, so it stays over B and leaves A. A switch that is off leaves its
  // lines out but not the tracking behind them: the last case gets exits without any enter.
  const Case cases[] = {
      {"enter only, over A then B", true, false, false, {kOverA, kOverA, kAway, kOverB, kOverB},
       {{"A OnHoverEnter Box"}, {}, {}, {"B OnHoverEnter Box"}, {}}},
      {"all three, over A, A and B, then B", true, true, true, {kOverA, kOverBoth, kOverB, kAway},
       {{"A OnHoverEnter Box"},
        {"B OnHoverEnter Box", "A OnHoverStay Box"},
        {"B OnHoverStay Box", "A OnHoverExit Box"},
        {"B OnHoverExit Box"}}},
      {"exit only", false, false, true, {kOverBoth, kOverA, kAway}, {{}, {"B OnHoverExit Box"}, {"A OnHoverExit Box"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(1.0 / 60);  // a physics step every frame
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->SendHoverEnter = c.enter;
    f->SendHoverStay = c.stay;
    f->SendHoverExit = c.exit;
    // The first case is still over B at its release, where a drop would add a line that has
    // nothing to do with hovering.
    f->SendDrop = false;
    f->ReturnType = Marrowfield::Fetchling::Return::Snap;
    Target("A", {3, 0, 0});
    Target("B", {4, 0, 0});
    Press({0, 0});
    for (size_t i = 0; i < c.path.size(); ++i) {
      // A move reports what the physics step before it found, at the place of the move before:
      // the first move to a place repeats the last report, the second reports the place.
      Hold(c.path[i], 1);
      // Take() moves the whole log out and leaves it empty, so the next comparison sees the lines
      // of the second move alone.
      Take();
      Hold(c.path[i], 1);
      EXPECT_EQ(Take(), c.afterEachPoint[i]) << "at point " << i;
    }
    Release();
  }
}

// A target held at the last move gets either a drop or an exit at the release, depending on
// whether it is still found then. The object returns only when nothing took the drop.
TEST_F(DragMessages, TheReleaseDropsOnTheTargetsAndSaysGoodbyeToThoseLeft) {
  struct Case {
    const char* what;
    bool castOnly;
    bool moveAwayBeforeRelease;  // A leaves between the last move and the release
    Names released;
    bool returns;
  };
  const Case cases[] = {
      {"over A: a drop and no exit", false, false, {"A OnDrop Box"}, false},
      {"found by a cast, gone at the release: an exit and a return", true, true, {"A OnHoverExit Box"}, true},
      {"found by a cast, still there: a drop", true, false, {"A OnDrop Box"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(1.0 / 60);
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->SendHoverExit = true;
    // With the triggers off, A can be found only by a ray that points down and is 0.1 long. From
    // (2.8, 0) it starts and ends inside A, which spans y -0.5 to 0.5.
    if (c.castOnly) {
      f->TargetTriggers = false;
      f->TargetCasting = true;
      f->CustomCasts = {{0, -1}};
      f->LimitDistance = true;
      f->TargetDistance = 0.1f;
    }
    GameObject* a = Target("A", {3, 0, 0});
    Press({0, 0});
    Hold(kOverA, 4);
    Take();
    // No frame runs between this move and the release, so the drag still lists A from its last
    // move. A now spans y 4.5 to 5.5, out of the ray's reach, and the cast made at the release
    // misses it.
    if (c.moveAwayBeforeRelease) a->SetPosition({3, 5, 0});
    Release(0);
    engine->input().SetPointer(ScreenOf(kOverA), false);
    // One tick handles the release, and both checks follow at once, so a return that has begun is
    // seen before later frames can finish it.
    engine->Tick();
    EXPECT_EQ(Take(), c.released);
    EXPECT_EQ(f->isReturning(), c.returns);
  }
}

// Every target sends its own round of drops: the target first, then its parent if the message goes
// upwards, then the dragged object. With Both and upwards, targets A and B give A, Shelf, Box, B,
// Shelf, Box.
TEST_F(DragMessages, GoToTheTargetTheDraggedObjectOrBothAndUpwards) {
  struct Case {
    Recipient to;
    bool upwards;
    Names perTarget;  // the receivers of each target's drop, "*" for the target
  };
  const Case cases[] = {
      {Recipient::Target, false, {"*"}},
      {Recipient::Self, false, {"Box"}},
      {Recipient::Both, false, {"*", "Box"}},
      {Recipient::Target, true, {"*", "Shelf"}},
      {Recipient::Both, true, {"*", "Shelf", "Box"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << static_cast<int>(c.to) << (c.upwards ? " and upwards" : ""));
    Start(1.0 / 60);
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->gameObject().AddComponent<MessageLog>();
    f->DropMessage.SendTo = c.to;
    f->DropMessage.SendUpwards = c.upwards;
    // Both targets share this parent, so an upward message reaches Shelf once for each target, not
    // once for the whole drop.
    GameObject* shelf = engine->CreateObject("Shelf");
    shelf->AddComponent<MessageLog>();
    Target("A", {3, 0, 0})->SetParent(shelf);
    Target("B", {4, 0, 0})->SetParent(shelf);
    Press({0, 0});
    Hold(kOverBoth, 3);
    // The order in which A and B were found is taken from the drag itself and read while the
    // object is still held; the expected lines follow it, so the test does not depend on which
    // contact came first.
    Names targets = TargetNames(*f);
    ASSERT_EQ(targets.size(), 2u);
    Release();
    Names expected;
    for (const std::string& t : targets)
      for (const std::string& r : c.perTarget) expected.push_back((r == "*" ? t : r) + " OnDrop Box");
    EXPECT_EQ(Take(), expected);
  }
}

TEST_F(DragMessages, CarryTheValuePreparedAtTheStart) {
  using Marrowfield::Fetchling::MessageValue;
  struct Case {
    ValueType type;
    const char* receiver;
    void (*set)(MessageValue&);
    const char* received;  // by A
  };
  // The values are picked so that a wrong conversion shows: 1 << 40 needs more than 32 bits, and
  // 0.1 is compared with 17 digits. The last three rows are mismatches: type 14 hands OnDrop a
  // null object, a receiver without a parameter is still called, and an int sent to a string
  // receiver calls it without the 3 appearing in its text.
  const Case cases[] = {
      {ValueType::SelfObject, "OnDrop", [](MessageValue&) {}, "A OnDrop Box"},
      {ValueType::Bool, "TakeBool", [](MessageValue& m) { m.Bool = true; }, "A bool true"},
      {ValueType::Int, "TakeInt", [](MessageValue& m) { m.Int = -7; }, "A int -7"},
      {ValueType::Long, "TakeLong", [](MessageValue& m) { m.Long = 1LL << 40; }, "A long 1099511627776"},
      {ValueType::Float, "TakeFloat", [](MessageValue& m) { m.Float = 0.5f; }, "A float 0.5"},
      {ValueType::Double, "TakeDouble", [](MessageValue& m) { m.Double = 0.1; }, "A double 0.10000000000000001"},
      {ValueType::String, "TakeString", [](MessageValue& m) { m.String = "hello"; }, "A string hello"},
      {ValueType::Vector2, "TakeVector2", [](MessageValue& m) { m.Vector2 = {1, 2}; }, "A vector2 1 2"},
      {ValueType::Vector3, "TakeVector3", [](MessageValue& m) { m.Vector3 = {1, 2, 3}; }, "A vector3 1 2 3"},
      {ValueType::Vector4, "TakeVector4", [](MessageValue& m) { m.Vector4 = {1, 2, 3, 4}; }, "A vector4 1 2 3 4"},
      {ValueType::Color, "TakeColor", [](MessageValue& m) { m.Color = {1, 0.5f, 0.25f, 1}; }, "A color 1 0.5 0.25 1"},
      {ValueType::Rect, "TakeRect", [](MessageValue& m) { m.Rect = {1, 2, 3, 4}; }, "A rect 1 2 3 4"},
      {ValueType::Bounds, "TakeBounds", [](MessageValue& m) { m.Bounds = {{1, 2, 3}, {4, 5, 6}}; },
       "A bounds 1 2 3 4 5 6"},
      {ValueType::AnimationCurve, "TakeCurve", [](MessageValue& m) { m.AnimationCurve->keys = {{0, 0}, {1, 1}}; },
       "A curve 2"},
      {static_cast<ValueType>(14), "OnDrop", [](MessageValue&) {}, "A OnDrop null"},
      {ValueType::Int, "TakeNothing", [](MessageValue& m) { m.Int = 3; }, "A nothing"},
      {ValueType::Int, "TakeString", [](MessageValue& m) { m.Int = 3; }, "A string "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.receiver);
    Start(1.0 / 60);
    Fetchling* f = Draggable("Box", {0, 0, 0});
    f->DropMessage.Message = c.receiver;
    f->DropMessage.Type = c.type;
    c.set(f->DropMessage);
    GameObject* a = Target("A", {3, 0, 0});
    // The object starts in this frame and its message value is fixed from the fields as they
    // stand. The Int row therefore still delivers -7, although the field holds 99 by the time of
    // the drop.
    Frames(1);
    f->DropMessage.Int = 99;  // later edits change nothing
    f->DropMessage.String = "later";
    DragThrough({0, 0}, {kOverA});
    EXPECT_EQ(Take(), Names{c.received});
    // Comparing the shared pointers proves that the receiver got the same curve object, where an
    // equal copy would fail.
    if (c.type == ValueType::AnimationCurve) {
      EXPECT_EQ(a->GetComponent<MessageLog>()->curve, f->DropMessage.AnimationCurve) << "the curve itself";
    }
  }
}

}  // namespace
}  // namespace pw::drag_test
