// The frame loop and object lifecycle.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "support/probe.h"
#include "support/scratch_dir.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

// Notes its frame callbacks in one shared log, by its object's name.
class PhaseLog : public Component {
 public:
  // Static, so it outlives each test's engine and objects; a test clears it right before the tick
  // it wants to examine. LateOnlyLog writes here too.
  static inline std::vector<std::string> log;
  void Update() override { log.push_back(gameObject().name + " update"); }
  void LateUpdate() override { log.push_back(gameObject().name + " late"); }
};
PW_SCRIPT(PhaseLog)

class LateOnlyLog : public Component {
 public:
  // Pushing into PhaseLog's list rather than one of its own lets a test see how late updates of
  // two different component types interleave.
  void LateUpdate() override { PhaseLog::log.push_back(gameObject().name + " late"); }
};
PW_SCRIPT(LateOnlyLog)

std::vector<std::string> RootNames(const Engine& engine) {
  // Keeps the order in which Roots() gives them, since the tests compare the order and not just
  // the set.
  std::vector<std::string> names;
  for (GameObject* r : engine.Roots()) names.push_back(r->name);
  return names;
}

// A new fixture is constructed for each test, so each starts with a fresh engine and no objects
// from the test before.
class EngineTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = MakeEngine();
};

// A plain TEST rather than TEST_F: the fixture would already hold a running engine, and the check
// that none exists could not pass. The scene entry has a name but neither an index nor a file.
TEST(EngineStart, ABrokenBuildListStopsStartUpNamingTheFileAndLeavesNoEngine) {
  ScratchDir content;
  std::ofstream(content.path() / "build.json") << R"({"scenes": [{"name": "Main"}]})";
  try {
    MakeEngine(content.path());
    FAIL() << "started";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("build.json"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(Engine::Exists());
  // The failed start must leave nothing behind that blocks the next one. The engine made here is a
  // temporary and ends with the statement.
  EXPECT_NO_THROW(MakeEngine());
}

// Time must not be a running sum of the float deltaTime: 1/60 as a float is slightly too large,
// and sixty of them come to about 1.00000005, outside the 1e-9 allowed here.
TEST_F(EngineTest, SimulatedTimeIsFixedFrames) {
  engine->RunFrames(60);
  EXPECT_NEAR(engine->time(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(engine->deltaTime(), 1.f / 60);
  EXPECT_EQ(engine->frameCount(), 60);
}

// The first tick gives Start and update 1. Switching the parent off and on reaches the child's
// component as OnDisable and OnEnable, and the second tick adds update 2 without another Start.
// The third tick finds the component disabled, so the count stays at 2.
TEST_F(EngineTest, ActivationCallsEnableDisableAndStartOnce) {
  GameObject* parent = engine->CreateObject("Parent");
  GameObject* child = engine->CreateObject("Child", parent);
  auto* p = child->AddComponent<Probe>();
  engine->Tick();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  engine->Tick();
  p->SetEnabled(false);
  engine->Tick();
  EXPECT_EQ(p->calls, (std::vector<std::string>{"Awake", "OnEnable", "Start", "OnDisable", "OnEnable", "OnDisable"}));
  EXPECT_EQ(p->updates, 2);
}

// Destroy only marks the object, which can still be found until the tick ends; DestroyImmediate
// has removed it by the time the call returns.
TEST_F(EngineTest, DestroyAtEndOfFrameAndAtOnce) {
  GameObject* a = engine->CreateObject("A");
  engine->CreateObject("AChild", a)->AddComponent<Probe>()->label = "achild";
  a->AddComponent<Probe>()->label = "a";
  GameObject* b = engine->CreateObject("B");
  b->AddComponent<Probe>()->label = "b";
  // The list is static and may hold labels from earlier tests, which would spoil the count of 2
  // below.
  Probe::destroyed.clear();
  engine->Destroy(a);
  EXPECT_NE(engine->Find("A"), nullptr);
  engine->Tick();
  EXPECT_EQ(engine->Find("A"), nullptr);
  EXPECT_EQ(engine->Find("AChild"), nullptr);
  EXPECT_EQ(Probe::destroyed.size(), 2u);
  engine->DestroyImmediate(b);
  EXPECT_EQ(engine->Find("B"), nullptr);
  EXPECT_EQ(Probe::destroyed.back(), "b");
}

// Objects and components are made in the room of freed ones: a reference to a destroyed one,
// or a copy of it, stays empty when another takes its place.
TEST_F(EngineTest, AReferenceStaysEmptyWhenANewObjectTakesTheRoomOfItsObject) {
  // One copy of the reference is taken while the object lives and one after it is gone, as both
  // ways of copying must end up empty.
  GameObject* a = engine->CreateObject("A");
  Ref<GameObject> object(a);
  Ref<Component> component(a->AddComponent<Probe>());
  Ref<GameObject> copyBefore = object;
  engine->DestroyImmediate(a);
  Ref<GameObject> copyAfter = object;
  std::vector<GameObject*> made;
  // Several objects of the same kind are made so that one is likely to land in the freed room; a
  // reference that compared addresses alone would then seem alive again.
  for (int i = 0; i < 4; ++i) {
    made.push_back(engine->CreateObject("B"));
    made.back()->AddComponent<Probe>();
  }
  for (const Ref<GameObject>* ref : {&object, &copyBefore, &copyAfter}) {
    EXPECT_FALSE(*ref);
    EXPECT_EQ(ref->get(), nullptr);
  }
  EXPECT_FALSE(component);
  EXPECT_THROW((void)object->name, MissingReference);
  // An emptied reference is not spoiled: assigning a live object makes it usable again.
  object = made.front();
  EXPECT_EQ(object.get(), made.front());
}

TEST_F(EngineTest, ErrorInCallbackIsLoggedAndOthersRun) {
  Debug::Clear();
  auto* failing = engine->CreateObject("F")->AddComponent<Probe>();
  auto* fine = engine->CreateObject("G")->AddComponent<Probe>();
  // The failure is raised from a delayed call during a tick, so it is the engine that has to catch
  // it. The other probe must still get both of its updates.
  failing->Invoke("Fail", 0);
  engine->RunFrames(2);
  EXPECT_EQ(fine->updates, 2);
  bool logged = false;
  for (auto& e : Debug::Entries()) logged |= e.level == LogLevel::Error && e.text.find("probe failure") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Arguments are converted to the integer the operation takes: 2.9 is cut to 2 and true becomes 1.
// An unknown name returns false and does not throw.
TEST_F(EngineTest, CallByNameConvertsTheArgumentAndMessagesGoUp) {
  GameObject* parent = engine->CreateObject("Parent");
  GameObject* child = engine->CreateObject("Child", parent);
  auto* pp = parent->AddComponent<Probe>();
  auto* cp = child->AddComponent<Probe>();
  EXPECT_TRUE(cp->Call("PokeWith", 2.9f));
  EXPECT_TRUE(cp->Call("PokeWith", true));
  EXPECT_FALSE(cp->Call("NoSuchOperation"));
  EXPECT_TRUE(child->SendMessageUpwards("Poke"));
  EXPECT_FALSE(child->SendMessage("NoSuchOperation"));
  EXPECT_EQ(cp->calls.back(), "Poke");
  EXPECT_EQ(pp->calls.back(), "Poke");
  // Counted from the back because lifecycle calls come first in the list. The child's last three
  // entries are PokeWith 2, PokeWith 1 and Poke; the two unknown names left no entry.
  EXPECT_EQ(cp->calls[cp->calls.size() - 3], "PokeWith 2");
  EXPECT_EQ(cp->calls[cp->calls.size() - 2], "PokeWith 1");
}

TEST_F(EngineTest, HierarchyOrderAndWorldTransforms) {
  GameObject* a = engine->CreateObject("A");
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalScale({2, 2, 1});
  a->SetLocalEulerAngles({0, 0, 90});
  GameObject* b = engine->CreateObject("B", a);
  b->SetLocalPosition({1, 0, 0});
  // The parent's scale comes first, then its rotation, then its position: (1, 0) becomes (2, 0),
  // turns to (0, 2) and lands at (10, 2).
  Vec3 w = b->position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  GameObject* c = engine->CreateObject("C", a);
  c->SetAsFirstSibling();
  EXPECT_EQ(c->GetSiblingIndex(), 0);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  c->SetAsLastSibling();
  EXPECT_EQ(a->GetChild(1), c);
  // Re-parenting keeps the world position.
  b->SetParent(nullptr);
  EXPECT_NEAR(b->position().x, 10, 1e-5);
  EXPECT_NEAR(b->position().y, 2, 1e-5);
  EXPECT_EQ(engine->Find("/A/C"), c);
  EXPECT_EQ(c->Path(), "/A/C");
}

// Each phase calls its components in the order they were switched on; one switched off and on
// again in a later frame moves to the end of every phase alike.
TEST_F(EngineTest, EveryPhaseKeepsTheOrderComponentsWereSwitchedOnIn) {
  // B has only a late update, so its place between A and C shows that the order is kept across
  // component types and not per type.
  engine->CreateObject("A")->AddComponent<PhaseLog>();
  auto* b = engine->CreateObject("B")->AddComponent<LateOnlyLog>();
  auto* c = engine->CreateObject("C")->AddComponent<PhaseLog>();
  PhaseLog::log.clear();
  engine->Tick();
  EXPECT_EQ(PhaseLog::log, (std::vector<std::string>{"A update", "C update", "A late", "B late", "C late"}));

  // B and C go off together and come back in the same order, behind A which stayed on, so the
  // result is unchanged.
  b->SetEnabled(false);
  c->SetEnabled(false);
  engine->Tick();
  b->SetEnabled(true);
  c->SetEnabled(true);
  PhaseLog::log.clear();
  engine->Tick();
  EXPECT_EQ(PhaseLog::log, (std::vector<std::string>{"A update", "C update", "A late", "B late", "C late"}));
  // This time C stays on while B is away for a tick, so B comes back behind C.
  b->SetEnabled(false);
  engine->Tick();
  b->SetEnabled(true);
  PhaseLog::log.clear();
  engine->Tick();
  EXPECT_EQ(PhaseLog::log, (std::vector<std::string>{"A update", "C update", "A late", "C late", "B late"}));
}

// Roots that go from the middle of the scene leave the others in their order, with sibling
// indices, moves, finds and new roots as before.
TEST_F(EngineTest, RootsKeepTheirOrderWhenRootsInTheMiddleGo) {
  engine->LoadSceneNow("Basic");
  for (const char* name : {"R0", "R1", "R2", "R3", "R4"}) engine->CreateObject(name);
  // Looks the root up by name at each use, so no pointer to a destroyed root is kept.
  auto root = [&](const char* name) { return engine->Find(name); };
  engine->DestroyImmediate(root("Other"));
  engine->DestroyImmediate(root("R1"));
  engine->Destroy(root("R3"));
  engine->Tick();
  using Names = std::vector<std::string>;
  EXPECT_EQ(RootNames(*engine), (Names{"Root", "PairA", "R0", "R2", "R4"}));
  // Sibling indices count the living roots and skip the gaps: Root 0, PairA 1, R0 2, R2 3.
  EXPECT_EQ(root("R2")->GetSiblingIndex(), 3);

  root("R4")->SetSiblingIndex(1);
  // PairA leaves the active scene here. Roots() lists it after that scene's roots, so even the
  // newer R5 comes before it.
  engine->DontDestroyOnLoad(root("PairA"));
  engine->CreateObject("R5");
  EXPECT_EQ(RootNames(*engine), (Names{"Root", "R4", "R0", "R2", "R5", "PairA"}));
  GameObject* r0 = root("R0");
  root("R2")->SetParent(r0);
  EXPECT_EQ(engine->Find("/R0/R2"), r0->GetChild(0));
  // An object that loses its parent becomes the last root of its scene: R2 ends up after R5 rather
  // than back in its old place, yet still before PairA.
  r0->GetChild(0)->SetParent(nullptr);
  r0->SetAsFirstSibling();
  EXPECT_EQ(RootNames(*engine), (Names{"R0", "Root", "R4", "R5", "R2", "PairA"}));
  EXPECT_EQ(root("R5")->GetSiblingIndex(), 3);
  // Five and not six, because PairA no longer belongs to the active scene.
  EXPECT_EQ(engine->activeScene()->roots().size(), 5u);
}

// A root's neighbours by slot: a root gone from the middle leaves its slot empty, and no step
// reaches past either end.
TEST_F(EngineTest, ARootsNeighboursBySlotStopAtEmptySlotsAndEnds) {
  std::vector<GameObject*> roots;
  for (const char* name : {"N0", "N1", "N2", "N3"}) roots.push_back(engine->CreateObject(name));
  // The pointer in roots[1] dangles from here on, so the cases below start from 0, 2 and 3 only.
  engine->DestroyImmediate(roots[1]);
  const Scene& scene = *roots[0]->scene();
  struct Case {
    int from, step;
    const char* expected;  // null: no root
  };
  // A step counts slots, not living roots: from N0 one step meets N1's empty slot and gives null,
  // two steps give N2. From N3, minus four would be slot -1.
  for (const Case& c : {Case{0, 1, nullptr}, Case{0, 2, "N2"}, Case{0, 3, "N3"}, Case{0, 4, nullptr},
                        Case{0, -1, nullptr}, Case{3, -3, "N0"}, Case{3, -4, nullptr}, Case{2, 1, "N3"}}) {
    const GameObject* near = scene.RootNear(roots[c.from], c.step);
    EXPECT_EQ(near ? near->name : "none", c.expected ? c.expected : "none") << "from N" << c.from << " by " << c.step;
  }
}

// Roots destroyed at once one after another, forwards and then backwards past empty slots,
// each end with their children and leave the rest whole.
TEST_F(EngineTest, RootsDestroyedInTurnEitherWayEndWithTheirChildren) {
  std::vector<GameObject*> roots;
  for (int i = 0; i < 12; ++i) {
    GameObject* r = engine->CreateObject("T" + std::to_string(i));
    // The children carry their root's name as label and the root has no probe, so each destroyed
    // root shows up as its name twice in a row.
    for (int k = 0; k < 2; ++k) engine->CreateObject("C", r)->AddComponent<Probe>()->label = r->name;
    roots.push_back(r);
  }
  engine->Tick();
  Probe::destroyed.clear();
  engine->DestroyImmediate(roots[5]);
  // Backwards the row goes 11, 10, 9 and then 7, leaving T8 alive between gaps; with T4 and T6 it
  // must come through untouched.
  for (int i : {0, 1, 2, 3, 11, 10, 9, 7}) engine->DestroyImmediate(roots[i]);
  using Names = std::vector<std::string>;
  EXPECT_EQ(Probe::destroyed, (Names{"T5", "T5", "T0", "T0", "T1", "T1", "T2", "T2", "T3", "T3", "T11", "T11", "T10",
                                     "T10", "T9", "T9", "T7", "T7"}));
  EXPECT_EQ(RootNames(*engine), (Names{"T4", "T6", "T8"}));
  for (GameObject* r : engine->Roots()) EXPECT_EQ(r->childCount(), 2);
}

}  // namespace
}  // namespace pw::test
