// Timed routines and delayed calls in simulated time.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/probe.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

// The engine is declared before the probe because members are initialised in order and the probe
// is created through it. The probe is a plain pointer that the fixture doesn't free.
class RoutineTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = MakeEngine();
  Probe* probe = engine->CreateObject("P")->AddComponent<Probe>();
};

TEST_F(RoutineTest, WaitsSumExactlyInSimulatedTime) {
  engine->Tick();
  double start = engine->time();
  probe->StartRoutine("Sequence");
  engine->RunSeconds(3);
  // Stops the test here if a mark is missing, since the loop below indexes four of them.
  ASSERT_EQ(probe->marks.size(), 4u);
  const double expected[] = {1.1, 1.65, 2.2, 2.75};
  // The tolerance is far smaller than a frame, so a wait that ends even one frame late fails.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(probe->marks[i] - start, expected[i], 1e-9) << "checkpoint " << i;
}

// The coroutine keeps a reference to out across its suspensions, so the caller's vector must
// outlive the routine.
Routine ManyShortWaits(std::vector<double>& out) {
  for (int i = 0; i < 100; ++i) co_await Wait(0.01);
  out.push_back(Engine::Get().time());
}

TEST_F(RoutineTest, ShortWaitsDoNotDrift) {
  // 100 waits of 0.01 s end at 1 s, not at 100 frames.
  std::vector<double> out;
  // If each wait were counted from the frame that resumed the routine, every 0.01 s would cost a
  // whole frame, about 1.67 s in all at 60 frames a second. That still fits in the two seconds run
  // below, so it is the time recorded, not the count, that catches drift.
  double start = engine->time();
  probe->StartRoutine(ManyShortWaits(out));
  engine->RunSeconds(2);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0] - start, 1.0, 1e-9);
}

Routine RunsToFirstWait(int& reached) {
  reached = 1;
  co_await Wait(0);  // ready at once
  reached = 2;
  co_await NextFrame();
  reached = 3;
}

TEST_F(RoutineTest, StartedRoutineRunsAtOnceUpToItsFirstRealWait) {
  int reached = 0;
  RoutineHandle h = probe->StartRoutine(RunsToFirstWait(reached));
  // No tick has run yet: starting the routine carried it through Wait(0) and left it suspended at
  // NextFrame.
  EXPECT_EQ(reached, 2);
  EXPECT_NE(h, 0u);
  engine->Tick();
  EXPECT_EQ(reached, 3);
  // A finished routine is dropped in the same tick that ends it.
  EXPECT_EQ(engine->routines().routineCount(), 0u);
}

TEST_F(RoutineTest, StopByNameHandleAndAll) {
  probe->StartRoutine("Forever");
  RoutineHandle second = probe->StartRoutine("Forever");
  engine->RunFrames(2);
  // Each running "Forever" adds one mark a frame: two routines over two frames give 4. With one
  // stopped by handle, the next two frames add 2, making 6, and after the stop by name nothing is
  // added.
  EXPECT_EQ(probe->marks.size(), 4u);
  probe->StopRoutine(second);
  engine->RunFrames(2);
  EXPECT_EQ(probe->marks.size(), 6u);
  probe->StopRoutine("Forever");
  engine->RunFrames(2);
  EXPECT_EQ(probe->marks.size(), 6u);
  probe->StartRoutine("Forever");
  probe->StartRoutine("Sequence");
  probe->StopAllRoutines();
  EXPECT_EQ(engine->routines().routineCount(), 0u);
}

// Handles keep naming their own routine while those around them end and are forgotten.
TEST_F(RoutineTest, AHandleStopsItsOwnRoutineAfterManyOthersEnded) {
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 40; ++i) handles.push_back(probe->StartRoutine("Forever"));
  for (int i = 0; i < 40; ++i)
    if (i % 4 != 3) probe->StopRoutine(handles[i]);
  ASSERT_EQ(engine->routines().routineCount(), 10u);
  probe->StopRoutine(handles[3]);
  probe->StopRoutine(handles[39]);
  probe->StopRoutine(handles[0]);                // stopped already
  probe->StopRoutine(handles.back() + 1000);    // never started
  EXPECT_EQ(engine->routines().routineCount(), 8u);
  const size_t marks = probe->marks.size();
  engine->Tick();
  EXPECT_EQ(probe->marks.size(), marks + 8);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectsActivity) {
  probe->StartRoutine("Forever");
  engine->Tick();
  probe->gameObject().SetActive(false);
  // Deactivation removes the routine within the call, with no tick needed. For Destroy below, the
  // count is checked only after a tick.
  EXPECT_EQ(engine->routines().routineCount(), 0u);
  probe->gameObject().SetActive(true);
  probe->StartRoutine("Forever");
  engine->Destroy(&probe->gameObject());
  engine->Tick();
  EXPECT_EQ(engine->routines().routineCount(), 0u);
}

Routine Throws() {
  // Waiting a frame first makes the exception leave the routine while the engine resumes it, not
  // inside StartRoutine.
  co_await NextFrame();
  throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, ErrorInRoutineIsLoggedAndOthersGoOn) {
  Debug::Clear();
  probe->StartRoutine(Throws(), "Throws");
  probe->StartRoutine("Forever");
  engine->RunFrames(3);
  // Three marks in three frames: the failure cost the other routine no frame.
  EXPECT_EQ(probe->marks.size(), 3u);
  bool logged = false;
  for (auto& e : Debug::Entries()) logged |= e.level == LogLevel::Error && e.text.find("routine broke") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(RoutineTest, DelayedCallsOnceRepeatingAndCancelled) {
  engine->Tick();
  probe->Invoke("Poke", 0.5f);
  engine->RunSeconds(0.45);
  // At 0.45 s the call isn't due yet. The empty check guards back(), which must not be called on
  // an empty vector.
  EXPECT_TRUE(probe->calls.empty() || probe->calls.back() != "Poke");
  engine->RunSeconds(0.1);
  EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "Poke"), 1);

  probe->calls.clear();
  probe->InvokeRepeating("Poke", 1.f, 0.25f);
  // The extra microsecond keeps rounding in the summed frame times from leaving the fifth call,
  // due at exactly 2 s, outside the run.
  engine->RunSeconds(2.0 + 1e-6);  // due at 1, 1.25, ..., 2
  EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "Poke"), 5);
  EXPECT_TRUE(probe->IsInvoking("Poke"));
  probe->CancelInvoke("Poke");
  EXPECT_FALSE(probe->IsInvoking("Poke"));
  engine->RunSeconds(1);
  EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "Poke"), 5);
}

namespace {
// The token is taken by value, so a copy lives in the coroutine's frame until that frame is freed.
// The use count thus shows how many of these routines still exist.
Routine HoldingUntilStopped([[maybe_unused]] std::shared_ptr<int> token) {
  for (;;) co_await Wait(1);
}
}  // namespace

// A routine of a component freed without the engine's help stops at the next pass, as one
// whose reference to its component went empty.
TEST_F(RoutineTest, ARoutineEndsWithAComponentFreedOutsideTheEngine) {
  auto loose = std::make_unique<GameObject>("Loose");
  auto token = std::make_shared<int>(0);
  loose->AddComponent<Probe>()->StartRoutine(HoldingUntilStopped(token));
  probe->StartRoutine(HoldingUntilStopped(token));
  EXPECT_EQ(engine->routines().routineCount(), 2u);
  loose.reset();
  // The test's own token plus one in each routine: freeing the component did not yet free its
  // routine. The tick brings the count to 2, while StopAllRoutines frees the last frame at once.
  EXPECT_EQ(token.use_count(), 3);
  engine->Tick();
  EXPECT_EQ(engine->routines().routineCount(), 1u);
  EXPECT_EQ(token.use_count(), 2);
  probe->StopAllRoutines();
  EXPECT_EQ(token.use_count(), 1);
}

namespace {
// Stops a routine when it goes, as a routine's local that owns another routine would.
struct StopsWhenGone {
  Component* owner;
  const RoutineHandle* other;  // started after this one
  ~StopsWhenGone() { owner->StopRoutine(*other); }
};
Routine StoppingAnotherWhenStopped(Component* owner, const RoutineHandle* other) {
  StopsWhenGone guard{owner, other};
  for (;;) co_await Wait(1);
}
}  // namespace

// Stopping a component's routines (all, or by name) where one of them, as it goes, stops
// another still to be stopped: enough routines have gone by then for the scheduler to tidy its
// entries, and the ones still to be stopped must outlive that.
TEST_F(RoutineTest, ARoutineStoppingAnotherAsItGoesLeavesTheRestToStop) {
  const std::pair<const char*, void (*)(Probe&)> ways[] = {
      {"all", [](Probe& p) { p.StopAllRoutines(); }},
      {"by name", [](Probe& p) { p.StopRoutine("Forever"); }},
  };
  for (const auto& [way, stop] : ways) {
    SCOPED_TRACE(way);
    for (int i = 0; i < 19; ++i) probe->StartRoutine("Forever");
    RoutineHandle last = 0;
    probe->StartRoutine(StoppingAnotherWhenStopped(probe, &last), "Forever");
    last = probe->StartRoutine("Forever");
    engine->Tick();
    EXPECT_EQ(engine->routines().routineCount(), 21u);
    stop(*probe);
    EXPECT_EQ(engine->routines().routineCount(), 0u);
    probe->StartRoutine("Forever");
    engine->Tick();
    EXPECT_EQ(engine->routines().routineCount(), 1u);
    probe->StopAllRoutines();
  }
}

// A delayed call of a component freed without the engine's help is dropped when due, and the
// room its component's list took serves the next component that needs one.
TEST_F(RoutineTest, ADelayedCallEndsWithAComponentFreedOutsideTheEngine) {
  engine->Tick();
  auto loose = std::make_unique<GameObject>("Loose");
  Probe* gone = loose->AddComponent<Probe>();
  gone->Invoke("Poke", 0.1f);
  gone->StartRoutine("Forever");
  loose.reset();
  probe->Invoke("Poke", 0.2f);
  engine->RunSeconds(0.5);
  EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "Poke"), 1);
  EXPECT_EQ(engine->routines().invokeCount(), 0u);
  EXPECT_EQ(engine->routines().routineCount(), 0u);
}

// Components take and give back their lists of routines and calls in any order; each one's
// stops and cancels reach its own and no other's.
TEST_F(RoutineTest, EachComponentStopsAndCancelsOnlyItsOwn) {
  engine->Tick();
  Probe* other = engine->CreateObject("Other")->AddComponent<Probe>();
  Probe* third = engine->CreateObject("Third")->AddComponent<Probe>();
  probe->InvokeRepeating("Poke", 0.1f, 0.1f);
  other->InvokeRepeating("Poke", 0.1f, 0.1f);
  probe->CancelInvoke();  // its list is given back, then taken by the next to ask
  third->InvokeRepeating("Poke", 0.1f, 0.1f);
  probe->StartRoutine("Forever");
  other->StartRoutine("Forever");
  probe->StopAllRoutines();
  third->StartRoutine("Forever");
  engine->DestroyImmediate(&probe->gameObject());
  EXPECT_TRUE(other->IsInvoking("Poke"));
  EXPECT_TRUE(third->IsInvoking("Poke"));
  EXPECT_EQ(engine->routines().invokeCount(), 2u);
  EXPECT_EQ(engine->routines().routineCount(), 2u);
  other->CancelInvoke("Poke");
  other->StopRoutine("Forever");
  EXPECT_TRUE(third->IsInvoking("Poke"));
  EXPECT_EQ(engine->routines().routineCount(), 1u);
  const size_t marks = third->marks.size();
  engine->RunSeconds(0.25);
  EXPECT_GT(third->marks.size(), marks);
  EXPECT_EQ(std::count(other->calls.begin(), other->calls.end(), "Poke"), 0);
  EXPECT_GE(std::count(third->calls.begin(), third->calls.end(), "Poke"), 2);
}

// A lambda delay runs once when due, never at once, and ends like a routine of its script.
TEST_F(RoutineTest, LambdaDelaysRunWhenDueAndEndWithTheirScript) {
  engine->Tick();
  const double start = engine->time();
  std::vector<double> ran;
  probe->Invoke([&] { ran.push_back(engine->time() - start); }, 0.5f);
  probe->Invoke([&] { ran.push_back(-1); }, 0);
  EXPECT_TRUE(ran.empty()) << "a delay of 0 waits for the next frame";
  RoutineHandle cancelled = probe->Invoke([&] { ran.push_back(-2); }, 0.2f);
  probe->StopRoutine(cancelled);
  engine->RunSeconds(1);
  ASSERT_EQ(ran.size(), 2u);
  // The zero delay was requested second but is due first, so its -1 comes before the 0.5 s entry.
  // The stopped call would have added -2, making three entries.
  EXPECT_EQ(ran[0], -1);
  EXPECT_NEAR(ran[1], 0.5, 1e-9);

  probe->Invoke([&] { ran.push_back(-3); }, 0.1f);
  probe->gameObject().SetActive(false);
  engine->RunSeconds(0.5);
  EXPECT_EQ(ran.size(), 2u) << "ended with its object's activity";

  probe->gameObject().SetActive(true);
  Debug::Clear();
  probe->Invoke([] { throw std::runtime_error("lambda broke"); }, 0.1f);
  engine->RunSeconds(0.5);
  bool logged = false;
  for (auto& e : Debug::Entries()) logged |= e.level == LogLevel::Error && e.text.find("lambda broke") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// A routine can await a shared pointer to this type, with IsDone telling when the wait is over.
struct FakeRequest {
  bool done = false;
  bool IsDone() const { return done; }
};

// The request is held by value, so it stays alive while the routine waits on it. finished is a
// reference and must outlive the routine.
Routine AwaitRequest(std::shared_ptr<FakeRequest> request, int& finished) {
  co_await request;
  finished = Engine::Get().frameCount();
}

TEST_F(RoutineTest, WaitsForAPendingRequest) {
  auto request = std::make_shared<FakeRequest>();
  int finished = 0;
  probe->StartRoutine(AwaitRequest(request, finished));
  engine->RunFrames(5);
  EXPECT_EQ(finished, 0);
  request->done = true;
  engine->Tick();
  // The routine resumes within the first tick that finds the request done, not a frame later.
  EXPECT_EQ(finished, engine->frameCount());
}

}  // namespace
}  // namespace pw::test
