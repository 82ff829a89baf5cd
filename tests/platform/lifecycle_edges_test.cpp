// Scripts that change the world from inside their own callbacks.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "support/probe.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

// Keeps its object across scene loads, as soon as it wakes (the usual single-instance object).
class KeepSelf : public Component {
 public:
  // Runs while the scene load is still waking its roots, so the list of roots changes in the
  // middle of that pass.
  void Awake() override { Engine::Get().DontDestroyOnLoad(&gameObject()); }
};
PW_SCRIPT(KeepSelf)

// Switches its own object off when it is switched on.
class SwitchOffSelf : public Component {
 public:
  // Runs inside the SetActive(true) that switched the object on, so the outer call must notice
  // that the object is off again when it goes on.
  void OnEnable() override { gameObject().SetActive(false); }
};
PW_SCRIPT(SwitchOffSelf)

// Destroys another object at once while being destroyed itself.
class TakesAlong : public Component {
 public:
  GameObject* other = nullptr;
  void OnDestroy() override { Engine::Get().DestroyImmediate(other); }
};
PW_SCRIPT(TakesAlong)

// Every frame, switches another object off and on again.
class Flicker : public Component {
 public:
  GameObject* other = nullptr;
  // Takes the target's components out of the update order and puts them back while that order is
  // being walked. `other` must be set before the first frame, as it is used unchecked.
  void Update() override {
    other->SetActive(false);
    other->SetActive(true);
  }
};
PW_SCRIPT(Flicker)

// Asks for itself again with no delay every time it runs.
class Poller : public Component {
 public:
  int polls = 0;
  // Queues itself while the queued calls are being run. If new calls joined the same pass, a frame
  // would never end.
  void Poll() {
    ++polls;
    Invoke("Poll", 0);
  }
};
PW_SCRIPT(Poller, Poll)

// Destroys its own object in Update, then fails.
class VanishInUpdate : public Component {
 public:
  // The component is destroyed by the first line, so nothing after it may touch a member. Whoever
  // catches the error cannot ask the component for its name either, which is why the logged text
  // speaks of an object that may have been destroyed.
  void Update() override {
    Engine::Get().DestroyImmediate(&gameObject());
    throw std::runtime_error("gone");
  }
};
PW_SCRIPT(VanishInUpdate)

TEST(LifecycleEdges, AScriptThatDestroysItsObjectAndFailsIsLoggedSafely) {
  auto engine = MakeEngine();
  engine->CreateObject("V")->AddComponent<VanishInUpdate>();
  auto* other = engine->CreateObject("Other")->AddComponent<Probe>();
  Debug::Clear();
  engine->RunFrames(2);
  EXPECT_EQ(engine->Find("V"), nullptr);
  // The failure costs the other object no update in either frame.
  EXPECT_EQ(other->updates, 2);
  ASSERT_FALSE(Debug::Entries().empty());
  EXPECT_NE(Debug::Entries().front().text.find("Update on an object that may have been destroyed: gone"), std::string::npos)
      << Debug::Entries().front().text;
}

TEST(LifecycleEdges, AnObjectKeptOnWakingLetsTheOtherRootsWakeAndTheNextLoadEnd) {
  auto engine = MakeEngine();
  engine->LoadSceneNow("Keeper");
  GameObject* board = engine->Find("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->activeInHierarchy());
  EXPECT_TRUE(engine->Find("Last")->activeInHierarchy());
  engine->Tick();
  // Board got its place in the update order despite the change during waking: one frame, one
  // update.
  EXPECT_EQ(board->GetComponent<Probe>()->updates, 1);
  engine->LoadSceneNow("Second");
  EXPECT_EQ(engine->activeScene()->name(), "Second");
  // Music kept itself and outlives the load; Board belonged to the old scene and goes with it.
  EXPECT_NE(engine->Find("Music"), nullptr);
  EXPECT_EQ(engine->Find("Board"), nullptr);
}

TEST(LifecycleEdges, ObjectSwitchingItselfOffKeepsItsChildrenOff) {
  auto engine = MakeEngine();
  GameObject* parent = engine->CreateObject("Parent");
  // Switched off before the component is added, so OnEnable does not fire until the
  // SetActive(true) below, when the child is already there.
  parent->SetActive(false);
  parent->AddComponent<SwitchOffSelf>();
  GameObject* child = engine->CreateObject("Child", parent);
  auto* probe = child->AddComponent<Probe>();
  parent->SetActive(true);
  EXPECT_FALSE(parent->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  engine->RunFrames(2);
  EXPECT_EQ(probe->updates, 0);
}

TEST(LifecycleEdges, DestroyingAnotherObjectAtOnceFromOnDestroyIsSafe) {
  auto engine = MakeEngine();
  GameObject* parent = engine->CreateObject("P");
  GameObject* a = engine->CreateObject("A", parent);
  GameObject* b = engine->CreateObject("B", parent);
  a->AddComponent<Probe>();
  b->AddComponent<TakesAlong>()->other = a;
  // Destroying P takes A and B with it, and B's OnDestroy asks for A as well, so A is wanted gone
  // twice in one destruction.
  engine->DestroyImmediate(parent);
  engine->Tick();
  EXPECT_EQ(engine->Find("P"), nullptr);
  EXPECT_EQ(engine->Find("A"), nullptr);
}

TEST(LifecycleEdges, AComponentSwitchedOffAndOnInAPassKeepsUpdating) {
  auto engine = MakeEngine();
  GameObject* target = engine->CreateObject("Target");
  auto* probe = target->AddComponent<Probe>();
  engine->CreateObject("Flicker")->AddComponent<Flicker>()->other = target;
  engine->RunFrames(5);
  // One update of the five may be lost to the switching, but the probe must not drop out for good.
  EXPECT_GE(probe->updates, 4);
}

TEST(LifecycleEdges, ADelayedCallMadeWhileCallsRunWaitsForTheNextFrame) {
  auto engine = MakeEngine();
  auto* poller = engine->CreateObject("Poller")->AddComponent<Poller>();
  poller->Invoke("Poll", 0);
  engine->RunFrames(3);
  // One poll in each frame: the call queued by a poll runs in the next frame, not in the same one.
  EXPECT_EQ(poller->polls, 3);
}

// The routine keeps references, not copies, so the three variables must live until it has
// finished.
Routine UntilThenWait(bool& flag, double& waitedFrom, double& finished) {
  co_await Until([&flag] { return flag; });
  waitedFrom = Engine::Get().time();
  co_await Wait(1);
  finished = Engine::Get().time();
}

Routine FrameAfterFrame(std::vector<int>& frames) {
  frames.push_back(Engine::Get().frameCount());
  co_await NextFrame();
  frames.push_back(Engine::Get().frameCount());
}

class StartsAFrameWait : public Component {
 public:
  std::vector<int> frames;
  // The vector is a member, so the reference held by the routine stays valid while the component
  // lives.
  void Start() override { StartRoutine(FrameAfterFrame(frames)); }
};
PW_SCRIPT(StartsAFrameWait)

TEST(LifecycleEdges, WaitsAfterAConditionOrAFrameCountFromWhenTheyEnded) {
  auto engine = MakeEngine();
  auto* probe = engine->CreateObject("P")->AddComponent<Probe>();
  bool flag = false;
  double waitedFrom = -1, finished = -1;
  probe->StartRoutine(UntilThenWait(flag, waitedFrom, finished));
  // The condition is false for 2 seconds, so the one-second wait starts at about 2 and ends at
  // about 3. A wait counted from the routine's start would be over at once, with a difference near
  // 0.
  engine->RunSeconds(2);
  flag = true;
  engine->RunSeconds(2);
  // Still -1 if the routine never got past its condition; the difference below would then mean
  // nothing.
  ASSERT_GE(waitedFrom, 0);
  EXPECT_NEAR(finished - waitedFrom, 1.0, 1e-9);

  auto* starter = engine->CreateObject("S")->AddComponent<StartsAFrameWait>();
  engine->RunFrames(2);
  ASSERT_EQ(starter->frames.size(), 2u);
  EXPECT_EQ(starter->frames[1], starter->frames[0] + 1) << "a frame wait begun in Start ends in the next frame";
}

}  // namespace
}  // namespace pw::test
