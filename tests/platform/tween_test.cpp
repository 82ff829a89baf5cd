/*
 * Checks easing curves and tweens by running an engine on a headless backend and stepping it by
 * hand. A test starts a tween through the static Tween calls, advances the engine with RunFrames
 * or Tick, then reads back the object's transform or color, callback counts, IsTweening and
 * engine.tweens().count(). A frame lasts 1/60 s, so frame counts stand for times: 30 frames are
 * half a second. The fixture gives each test its own engine, while the log is reached through
 * static calls and has to be cleared around every test.
 */
#include "platform/animation/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace pw {
namespace {

// ---- eases ----

struct EaseCase {
  Ease ease;
  float t, expected;
};

// Expected values worked out by hand from the curves' definitions.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0, 0}, {Ease::Linear, 0.25f, 0.25f}, {Ease::Linear, 0.5f, 0.5f},
    {Ease::Linear, 0.75f, 0.75f}, {Ease::Linear, 1, 1},
    // 1 - (1 - t)^2
    {Ease::EaseOutQuad, 0, 0}, {Ease::EaseOutQuad, 0.25f, 0.4375f}, {Ease::EaseOutQuad, 0.5f, 0.75f},
    {Ease::EaseOutQuad, 0.75f, 0.9375f}, {Ease::EaseOutQuad, 1, 1},
    // (1 - cos(pi t)) / 2: (1 -+ sqrt(2)/2) / 2 at the quarters
    {Ease::EaseInOutSine, 0, 0}, {Ease::EaseInOutSine, 0.25f, 0.14644661f}, {Ease::EaseInOutSine, 0.5f, 0.5f},
    {Ease::EaseInOutSine, 0.75f, 0.85355339f}, {Ease::EaseInOutSine, 1, 1},
    // Bounce out at 0.5 lies on the second arc: 7.5625 (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625;
    // at 0.8 on the third: 7.5625 (0.8 - 2.25/2.75)^2 + 0.9375 = 0.94.
    {Ease::EaseInOutBounce, 0, 0}, {Ease::EaseInOutBounce, 0.1f, 0.03f}, {Ease::EaseInOutBounce, 0.25f, 0.1171875f},
    {Ease::EaseInOutBounce, 0.5f, 0.5f}, {Ease::EaseInOutBounce, 0.75f, 0.8828125f}, {Ease::EaseInOutBounce, 1, 1},
    // Period 0.45, shift 0.1125: at 0.25 the phase is -490 degrees, so the value is
    // -1/2 * 2^-5 * sin(-490 deg) = sin(50 deg) / 64; at 0.6 it overshoots: 1 + sin(70 deg) / 8.
    {Ease::EaseInOutElastic, 0, 0}, {Ease::EaseInOutElastic, 0.25f, 0.011969444f},
    {Ease::EaseInOutElastic, 0.5f, 0.5f}, {Ease::EaseInOutElastic, 0.6f, 1.1174616f},
    {Ease::EaseInOutElastic, 0.75f, 0.98803056f}, {Ease::EaseInOutElastic, 1, 1},
};

// The interior points allow 2e-6 for float rounding. The ends are compared with ==, because a
// tween that finishes at t = 1 can land exactly on its target only if the curve gives exactly 1
// there.
TEST(EaseTest, CurvesTakeTheirValuesAtKnownPoints) {
  for (const EaseCase& c : kEaseCases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
    if (c.t == 0 || c.t == 1)
      EXPECT_EQ(Evaluate(c.ease, c.t), c.expected);  // the ends are exact
    else
      EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6);
  }
}

// ---- tweens ----

class TweenTest : public ::testing::Test {
 protected:
  // The engine member is constructed before SetUp runs, so this also removes whatever its
  // construction logged. Tests that expect an empty log depend on that.
  void SetUp() override { Debug::Clear(); }
  void TearDown() override { Debug::Clear(); }

  // The object has no parent, so its local and world positions agree. The pointer is borrowed:
  // tests end an object through the engine and do not delete it.
  GameObject* Object(Vec3 localPosition = {}) {
    GameObject* o = engine.CreateObject("Tweened");
    o->SetLocalPosition(localPosition);
    return o;
  }
  // Looks for the text anywhere in an entry, but counts entries of level Error alone; the same
  // words logged at another level do not match.
  bool LoggedError(const std::string& part) const {
    for (const LogEntry& e : Debug::Entries())
      if (e.level == LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
  }

  Engine engine{EngineOptions{}, std::make_unique<HeadlessBackend>(HeadlessOptions{})};
};

// A tolerance of 0 asks for equality in each component. That is the stricter check for a finished
// tween: start + (target - start) can miss the target by a rounding step in floats, so the end
// value has to be the target itself.
void ExpectVec(Vec3 actual, Vec3 expected, float tolerance) {
  if (tolerance == 0) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
  } else {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }
}

// One row for each property. Every reading is widened to a Vec3 so that one loop can check them
// all: Alpha fills x and leaves the rest 0, and the single-axis moves carry the untouched start
// coordinates in their target, such as y = 20 for MoveLocalX.
struct PropertyCase {
  const char* name;
  std::function<TweenHandle(GameObject*)> start;  // a linear tween of 1 s
  std::function<Vec3(GameObject*)> read;
  Vec3 target;
  float endTolerance;  // 0: exact
};

TEST_F(TweenTest, EachPropertyIsHalfwayAtHalfTimeAndExactlyOnTargetAtTheEnd) {
  const PropertyCase cases[] = {
      {"MoveLocal", [](GameObject* o) { return Tween::MoveLocal(o, {0.3f, 409.7f, -1.1f}, 1); },
       [](GameObject* o) { return o->localPosition(); }, {0.3f, 409.7f, -1.1f}, 0},
      {"MoveLocalX", [](GameObject* o) { return Tween::MoveLocalX(o, 0.3f, 1); },
       [](GameObject* o) { return o->localPosition(); }, {0.3f, 20, 0}, 0},
      {"MoveLocalY", [](GameObject* o) { return Tween::MoveLocalY(o, 409.7f, 1); },
       [](GameObject* o) { return o->localPosition(); }, {10, 409.7f, 0}, 0},
      // World space through a parent; the world position comes back through the inverse.
      {"Move", [](GameObject* o) { return Tween::Move(o, {-7.7f, 3.3f, 0}, 1); },
       [](GameObject* o) { return o->position(); }, {-7.7f, 3.3f, 0}, 1e-4f},
      {"Scale", [](GameObject* o) { return Tween::Scale(o, {2.5f, 0.3f, 1}, 1); },
       [](GameObject* o) { return o->localScale(); }, {2.5f, 0.3f, 1}, 0},
      {"RotateLocal", [](GameObject* o) { return Tween::RotateLocal(o, {0, 0, 270.3f}, 1); },
       [](GameObject* o) { return o->localEulerAngles(); }, {0, 0, 270.3f}, 0},
      {"Alpha", [](GameObject* o) { return Tween::Alpha(o, 0.2f, 1); },
       [](GameObject* o) { return Vec3{o->GetComponent<Image>()->color.a, 0, 0}; }, {0.2f, 0, 0}, 0},
  };
  GameObject* parent = engine.CreateObject("Parent");
  // The offset makes world and local positions differ, so Move is told apart from MoveLocal. The
  // child at local (10, 20) stands at world (110, 70); halfway to (-7.7, 3.3) it must be at
  // (51.15, 36.65).
  parent->SetLocalPosition({100, 50, 0});
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = engine.CreateObject(c.name, parent);
    o->SetLocalPosition({10, 20, 0});
    o->AddComponent<Image>();
    // Read after the position and the Image are in place and before the tween starts, since the
    // halfway value is computed from it.
    const Vec3 start = c.read(o);
    int completions = 0;
    TweenHandle h = c.start(o).SetOnComplete([&] { ++completions; });

    engine.RunFrames(30);
    ExpectVec(c.read(o), Vec3::Lerp(start, c.target, 0.5f), 1e-3f);
    // 59 frames are now done, about 0.983 s, so the tween must still be alive and its completion
    // not yet called.
    engine.RunFrames(29);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h.alive());
    engine.RunFrames(1);  // the 60th frame of 1/60 s ends the 1 s tween
    ExpectVec(c.read(o), c.target, c.endTolerance);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.alive());
    EXPECT_FALSE(Tween::IsTweening(o));
    // Further frames must neither repeat the completion nor move the property off its target.
    engine.RunFrames(10);
    EXPECT_EQ(completions, 1);
    ExpectVec(c.read(o), c.target, c.endTolerance);
  }
  // The objects of all the cases still exist here, so the count falls to zero because the tweens
  // ended, not because their owners went.
  EXPECT_EQ(engine.tweens().count(), 0u);
}

// Comparisons with NaN are false, so a plain "elapsed >= duration" test would keep such a tween
// running forever. A NaN duration must finish it, and a NaN delay must give way to the normal run,
// here 0.1 s or 6 frames, well within the 10.
TEST_F(TweenTest, ADurationOrDelayThatIsNotANumberEndsAtOnce) {
  GameObject* o = Object();
  bool done = false;
  Tween::MoveLocal(o, {1, 2, 0}, std::nanf("")).SetOnComplete([&] { done = true; });
  GameObject* p = Object();
  Tween::MoveLocal(p, {3, 4, 0}, 0.1f).SetDelay(std::nanf(""));
  engine.RunFrames(10);
  EXPECT_TRUE(done);
  EXPECT_EQ(o->localPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(p->localPosition(), Vec3(3, 4, 0));
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenTest, EaseShapesTheWayToTheTarget) {
  GameObject* o = Object();
  Tween::MoveLocalX(o, 100, 1).SetEase(Ease::EaseOutQuad);
  // 15 frames are a quarter of the second, where EaseOutQuad gives 0.4375, so x is 43.75 instead
  // of the linear 25.
  engine.RunFrames(15);
  EXPECT_NEAR(o->localPosition().x, 100 * 0.4375f, 1e-2);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  GameObject* o = Object();
  int completions = 0;
  Tween::MoveLocalX(o, 100, 1).SetDelay(0.5f).SetOnComplete([&] { ++completions; });
  engine.RunFrames(15);
  EXPECT_EQ(o->localPosition().x, 0);
  o->SetLocalPosition({40, 0, 0});  // moved by someone else during the delay
  engine.RunFrames(14);
  EXPECT_EQ(o->localPosition().x, 40);
  engine.RunFrames(1);  // the delay ends: the run starts here
  // A tolerance is needed because summed frame times may pass the end of the delay by a hair,
  // which already moves the object slightly.
  EXPECT_NEAR(o->localPosition().x, 40, 1e-3);
  engine.RunFrames(30);  // half of the run
  // The run goes from 40, not from the 0 of the time of the call: 40 + (100 - 40) / 2 = 70.
  EXPECT_NEAR(o->localPosition().x, 70, 1e-3);
  engine.RunFrames(29);
  EXPECT_EQ(completions, 0);
  engine.RunFrames(1);
  EXPECT_EQ(o->localPosition().x, 100);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AZeroSecondTweenLandsAtTheNextAdvance) {
  GameObject* o = Object();
  int completions = 0;
  Tween::Scale(o, {3, 3, 3}, 0).SetOnComplete([&] { ++completions; });
  // The call itself changes nothing, even with a zero duration; the value arrives when the engine
  // advances.
  EXPECT_EQ(o->localScale().x, 1);
  engine.Tick();
  EXPECT_EQ(o->localScale().x, 3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweensOfTheSamePropertyAllRunAndTheLastAppliedWins) {
  GameObject* o = Object();
  int completions = 0;
  Tween::MoveLocalX(o, 100, 1).SetOnComplete([&] { ++completions; });
  Tween::MoveLocalX(o, -100, 0.5f).SetOnComplete([&] { ++completions; });
  // In the first frame the first tween puts x at 100/60 = 1.667, and the second takes that as its
  // start. After 15 frames the second is halfway to -100: (1.667 - 100) / 2 = -49.17. This relies
  // on tweens being applied in the order they were started.
  engine.RunFrames(15);
  // The second started from where the first had put the object in the same frame.
  EXPECT_NEAR(o->localPosition().x, (100 / 60.f - 100) / 2, 1e-3);
  // At frame 30 the first tween's own value is 50, but the second is applied after it and ends
  // exactly on -100.
  engine.RunFrames(15);
  EXPECT_EQ(o->localPosition().x, -100);
  EXPECT_EQ(completions, 1);
  engine.RunFrames(1);  // the first goes on from its own start
  EXPECT_NEAR(o->localPosition().x, 100 * 31 / 60.f, 1e-3);
  engine.RunFrames(29);
  EXPECT_EQ(o->localPosition().x, 100);
  EXPECT_EQ(completions, 2);
}

// Covers both scopes of cancelling: Tween::Cancel drops every tween of an object, while a handle's
// Cancel drops its own tween and leaves the object's others running.
TEST_F(TweenTest, CancelStopsTweensWhereTheyAreWithoutCompletion) {
  GameObject* a = Object();
  GameObject* b = Object();
  int completions = 0;
  Tween::MoveLocalX(a, 100, 1).SetOnComplete([&] { ++completions; });
  Tween::Scale(a, {2, 2, 2}, 1).SetOnComplete([&] { ++completions; });
  TweenHandle single = Tween::MoveLocalX(b, 100, 1).SetOnComplete([&] { ++completions; });
  TweenHandle other = Tween::RotateLocal(b, {0, 0, 90}, 1);
  engine.RunFrames(30);
  Tween::Cancel(a);
  single.Cancel();
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_FALSE(single.alive());
  EXPECT_TRUE(Tween::IsTweening(b));
  const Vec3 heldPosition = a->localPosition(), heldScale = a->localScale();
  const float heldX = b->localPosition().x;
  // 70 frames in total pass the 60 that each tween needed, so a tween still running would have
  // reached its target and called its completion.
  engine.RunFrames(40);
  ExpectVec(a->localPosition(), heldPosition, 0);
  ExpectVec(a->localScale(), heldScale, 0);
  EXPECT_EQ(b->localPosition().x, heldX);
  EXPECT_EQ(b->localEulerAngles().z, 90);  // the uncancelled one finished
  EXPECT_FALSE(other.alive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectIsDroppedSilently) {
  GameObject* o = Object();
  Ref<GameObject> ref(o);
  int completions = 0, updates = 0;
  Tween::MoveLocalX(o, 100, 1).SetOnComplete([&] { ++completions; });
  Tween::Value(o, 0, 1, 1, [&](float) { ++updates; });
  engine.RunFrames(10);
  EXPECT_EQ(updates, 10);
  // Destroy takes effect later than the call: the object's tweens get one more update in the next
  // frame, which makes 11, and are then dropped without completing.
  engine.Destroy(o);
  engine.RunFrames(60);
  EXPECT_FALSE(ref);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, 11);  // the frame of the destruction still ran
  EXPECT_EQ(engine.tweens().count(), 0u);
  EXPECT_TRUE(Debug::Entries().empty());
  EXPECT_THROW(Tween::MoveLocal(ref.get(), {}, 1), MissingReference);
}

// A new object may be made in the room of a destroyed one: the old object's tweens leave it
// alone.
TEST_F(TweenTest, ADestroyedObjectsTweensLeaveTheObjectMadeInItsRoomAlone) {
  GameObject* gone = Object();
  int completions = 0;
  Tween::MoveLocalX(gone, 100, 0.5f).SetOnComplete([&] { ++completions; });
  engine.Tick();
  engine.DestroyImmediate(gone);
  std::vector<GameObject*> made;
  // Several objects are made to raise the chance that one gets the freed address. A tween that
  // knew its owner by address alone would then move the newcomer.
  for (int i = 0; i < 4; ++i) made.push_back(Object({1, 2, 3}));
  // Cancelling on an object that has no tweens must not disturb the bookkeeping, even if its
  // address once belonged to a tweened one.
  Tween::Cancel(made.front());
  engine.RunFrames(60);
  for (GameObject* o : made) {
    ExpectVec(o->localPosition(), {1, 2, 3}, 0);
    EXPECT_FALSE(Tween::IsTweening(o));
  }
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, AValueTweenHandsItsValueToTheCallbackEachFrame) {
  std::vector<float> values;
  bool completed = false;
  Tween::Value(nullptr, 2, 4, 0.5f, [&](float v) { values.push_back(v); }).SetOnComplete([&] { completed = true; });
  engine.RunFrames(40);
  // The half second gives 30 calls, the first after one frame (2 + 2/30) and not at the start
  // value 2; the other 10 frames add none. This is an ASSERT because the lines below index into
  // the vector.
  ASSERT_EQ(values.size(), 30u);
  EXPECT_NEAR(values[0], 2 + 2 / 30.f, 1e-4);
  EXPECT_NEAR(values[14], 3, 1e-4);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
  EXPECT_EQ(values.back(), 4);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweensAndAThrowingOneIsLogged) {
  GameObject* a = Object();
  GameObject* b = Object();
  // Declared out here because the completion callback assigns it and the test checks it after the
  // callback has returned.
  TweenHandle chained;
  Tween::Value(nullptr, 0, 1, 0.1f, nullptr).SetOnComplete([] { throw std::runtime_error("boom"); });
  Tween::MoveLocalX(a, 10, 0.1f).SetOnComplete([&] {
    chained = Tween::MoveLocalX(a, 20, 0.1f);
    Tween::Cancel(b);
  });
  Tween::MoveLocalX(b, 10, 1);
  // 0.1 s is 6 frames, so both short tweens complete in the last of these. The exception from the
  // first must not keep the second's callback from running in that same frame.
  engine.RunFrames(6);
  EXPECT_TRUE(LoggedError("boom"));
  EXPECT_EQ(a->localPosition().x, 10);  // the chained tween waits for the next frame
  EXPECT_TRUE(chained.alive());
  EXPECT_FALSE(Tween::IsTweening(b));
  const float heldB = b->localPosition().x;
  // The chained tween started at 10 and needs 6 frames of its own, so it arrives at 20 exactly
  // now.
  engine.RunFrames(6);
  EXPECT_EQ(a->localPosition().x, 20);
  EXPECT_EQ(b->localPosition().x, heldB);
  EXPECT_LT(heldB, 10);
}

// Whether an object is tweening is kept as its tweens start and end, whichever way they end.
TEST_F(TweenTest, IsTweeningFollowsEveryWayATweenStartsAndEnds) {
  // The flag is what IsTweening must say straight after act returns, before the 70 further frames
  // in which any tween left over runs out.
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject*)> act;
    bool tweening;
  };
  const Case cases[] = {
      {"a value tween counts for its owner", [](Engine&, GameObject* o) { Tween::Value(o, 0, 1, 1, nullptr); }, true},
      {"a finished tween", [](Engine& e, GameObject* o) {
         Tween::Scale(o, {2, 2, 2}, 0);
         e.Tick();
       }, false},
      {"started from another's completion, before the next frame", [](Engine& e, GameObject* o) {
         Tween::MoveLocalX(o, 1, 0).SetOnComplete([o] { Tween::MoveLocalX(o, 2, 1); });
         e.Tick();
       }, true},
      {"started and cancelled from a callback", [](Engine& e, GameObject* o) {
         Tween::MoveLocalX(o, 1, 0).SetOnComplete([o] { Tween::MoveLocalX(o, 2, 1).Cancel(); });
         e.Tick();
       }, false},
      {"one of two cancelled", [](Engine&, GameObject* o) {
         Tween::MoveLocalX(o, 1, 1);
         Tween::MoveLocalY(o, 1, 1).Cancel();
       }, true},
      {"cancelled twice", [](Engine&, GameObject* o) {
         TweenHandle h = Tween::MoveLocalX(o, 1, 1);
         h.Cancel();
         // Cancelling a dead handle, and then an object with nothing left, must not take away from
         // its tween count a second time.
         h.Cancel();
         Tween::Cancel(o);
       }, false},
      {"cleared", [](Engine& e, GameObject* o) {
         Tween::MoveLocalX(o, 1, 1);
         e.tweens().Clear();
       }, false},
      {"cleared by a callback while tweens advance", [](Engine& e, GameObject* o) {
         // This tween is started first, so its completion clears the list while the object's tween
         // is still waiting for its turn in the same pass. The clear also drops the very tween
         // whose callback is running.
         Tween::Value(nullptr, 0, 1, 0, nullptr).SetOnComplete([&e] { e.tweens().Clear(); });
         Tween::MoveLocalX(o, 1, 1);
         e.Tick();
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Object();
    c.act(engine, o);
    EXPECT_EQ(Tween::IsTweening(o), c.tweening);
    engine.RunFrames(70);
    EXPECT_FALSE(Tween::IsTweening(o));
    engine.DestroyImmediate(o);
  }
  EXPECT_EQ(engine.tweens().count(), 0u);
}

// An object freed without the engine's help, or in its own tween's callback, takes its tweens
// with it; one that outlives the engine no longer asks for it.
TEST_F(TweenTest, TweensEndWithTheirObjectHoweverItGoes) {
  auto loose = std::make_unique<GameObject>("Loose");
  Tween::MoveLocalX(loose.get(), 10, 1);
  // Deletes the object directly, without Destroy or DestroyImmediate, so its tween has to end
  // through the object's own destruction.
  loose.reset();

  GameObject* o = Object();
  // The first update destroys the owner while its tween is being advanced. The pass must survive
  // that and go on to the tween started after it.
  Tween::MoveLocalX(o, 10, 0.1f).SetOnUpdate([&](float) { engine.DestroyImmediate(o); });
  GameObject* other = Object();
  Tween::MoveLocalX(other, 10, 1);
  engine.RunFrames(10);
  EXPECT_EQ(engine.tweens().count(), 1u);
  EXPECT_TRUE(Tween::IsTweening(other));
  EXPECT_TRUE(Debug::Entries().empty());
}

// Stands outside the fixture, whose engine would be alive the whole time; here one engine must be
// gone before the next is made.
TEST(TweenEngineEndTest, AnObjectOutlivingItsEngineIsNotTweeningInTheNext) {
  std::unique_ptr<GameObject> outliving;
  {
    Engine first(EngineOptions{}, std::make_unique<HeadlessBackend>(HeadlessOptions{}));
    outliving = std::make_unique<GameObject>("Outliving");
    Tween::MoveLocalX(outliving.get(), 10, 1);
    first.RunFrames(2);
  }
  Engine next(EngineOptions{}, std::make_unique<HeadlessBackend>(HeadlessOptions{}));
  EXPECT_FALSE(Tween::IsTweening(outliving.get()));
  // Destroying the object now, after the engine that ran its tween has ended, must leave the new
  // engine's tween list untouched.
  outliving.reset();
  EXPECT_EQ(next.tweens().count(), 0u);
}

}  // namespace
}  // namespace pw
