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

class EngineTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = MakeEngine();
};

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
  EXPECT_NO_THROW(MakeEngine());
}

TEST_F(EngineTest, SimulatedTimeIsFixedFrames) {
  engine->RunFrames(60);
  EXPECT_NEAR(engine->time(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(engine->deltaTime(), 1.f / 60);
  EXPECT_EQ(engine->frameCount(), 60);
}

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

TEST_F(EngineTest, DestroyAtEndOfFrameAndAtOnce) {
  GameObject* a = engine->CreateObject("A");
  engine->CreateObject("AChild", a)->AddComponent<Probe>()->label = "achild";
  a->AddComponent<Probe>()->label = "a";
  GameObject* b = engine->CreateObject("B");
  b->AddComponent<Probe>()->label = "b";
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

TEST_F(EngineTest, ErrorInCallbackIsLoggedAndOthersRun) {
  Debug::Clear();
  auto* failing = engine->CreateObject("F")->AddComponent<Probe>();
  auto* fine = engine->CreateObject("G")->AddComponent<Probe>();
  failing->Invoke("Fail", 0);
  engine->RunFrames(2);
  EXPECT_EQ(fine->updates, 2);
  bool logged = false;
  for (auto& e : Debug::Entries()) logged |= e.level == LogLevel::Error && e.text.find("probe failure") != std::string::npos;
  EXPECT_TRUE(logged);
}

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

}  // namespace
}  // namespace pw::test
