// Scene files: fields of each kind, references, templates, and errors that say where.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "support/probe.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own engine and no scene,
// routine or load error carries over. Statics such as Probe::destroyed do outlive it, so a test
// that reads them clears them first.
class SceneFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = MakeEngine();
};

TEST_F(SceneFileTest, FieldsReferencesAndTemplateInstances) {
  engine->LoadSceneNow("Basic");
  Scene* s = engine->activeScene();
  ASSERT_NE(s, nullptr);
  GameObject* root = s->Find("/Root");
  ASSERT_NE(root, nullptr);
  auto* p = root->GetComponent<Probe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_EQ(p->label, "hello");
  EXPECT_EQ(p->mode, ProbeMode::C);
  EXPECT_EQ(p->friend_.get(), s->Find("/Root/Child"));
  EXPECT_EQ(p->probe.get(), s->Find("/Other")->GetComponent<Probe>());
  // The size is asserted, not just expected, because the next line indexes the list.
  ASSERT_EQ(p->list.size(), 2u);
  EXPECT_EQ(p->list[1].get(), s->Find("/Root/Child"));
  EXPECT_EQ(root->tag, "Player");
  EXPECT_EQ(root->localPosition(), Vec3(1, 2, 0));
  // position() includes the parent's placement while localPosition() doesn't: the root stands at
  // (1, 2, 0), and its child comes out at (11, 2, 0).
  EXPECT_EQ(s->Find("/Root/Child")->position(), Vec3(11, 2, 0));
  EXPECT_FALSE(s->Find("/Other")->GetComponent<Probe>()->enabled());

  // The template instance is its own copy: its references point inside it.
  GameObject* pair = s->Find("/PairA");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->localPosition(), Vec3(5, 5, 0));
  // Find on an object takes a path relative to that object, so there is no leading slash as in the
  // scene's Find.
  GameObject* inner = pair->Find("Inner");
  EXPECT_EQ(pair->GetComponent<Probe>()->friend_.get(), inner);
  EXPECT_EQ(inner->GetComponent<Probe>()->friend_.get(), pair);
}

// Awake and OnEnable have run by the time LoadSceneNow returns, but Start waits for the first
// Tick, which also runs the first update. Probe counts updates apart from its calls, so "Start" is
// still the last call after that Tick.
TEST_F(SceneFileTest, LifecycleOnLoad) {
  engine->LoadSceneNow("Basic");
  auto* root = engine->activeScene()->Find("/Root")->GetComponent<Probe>();
  auto* child = engine->activeScene()->Find("/Root/Child")->GetComponent<Probe>();
  auto* other = engine->activeScene()->Find("/Other")->GetComponent<Probe>();
  EXPECT_EQ(root->calls, (std::vector<std::string>{"Awake", "OnEnable"}));
  EXPECT_TRUE(child->calls.empty()) << "an inactive object is not woken";
  EXPECT_EQ(other->calls, (std::vector<std::string>{"Awake"})) << "a disabled script wakes but is not enabled";
  engine->Tick();
  EXPECT_EQ(root->calls.back(), "Start");
  EXPECT_EQ(root->updates, 1);
  EXPECT_EQ(other->updates, 0);
}

struct BadScene {
  const char* name;
  const char* json;
  // Matched as a substring, so a case may leave out the file and object, as FloatForInt does.
  const char* expected;  // part of the error text
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadScene's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const BadScene& b, std::ostream* os) { *os << b.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SceneFileTest.
class SceneFileErrors : public SceneFileTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneFileErrors, NameTheFileTheObjectAndTheField) {
  // Parsed outside the try: a typo in a case's JSON fails the test as a parse exception and can't
  // pass for a scene error.
  auto doc = nlohmann::json::parse(GetParam().json);
  try {
    // The document is already in memory; the path given here is what the errors quote as the file.
    ReadSceneJson(doc, "scenes/bad.json");
    FAIL() << "loaded a bad scene";
  } catch (const SceneFileError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
  }
}

// Each path leads to the object at fault, so the nested case expects /A/B. In
// ReferenceWithoutComponent, /B is listed after /A and is still found, so the complaint is about
// its missing component and not about a missing object. UnknownTemplate names the template's file,
// not the scene's. The lambda's names become part of the test names, so they must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadScene{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "scenes/bad.json: /A: unknown component type \"Nope\""},
        BadScene{"UnknownField", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "colour": 1}]}]}]})",
                 "scenes/bad.json: /A/B: Probe.colour: unknown field"},
        BadScene{"WrongValueType", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
                 "scenes/bad.json: /A: Probe.count: expected an integer, found a string"},
        BadScene{"FloatForInt", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})",
                 "Probe.count: expected an integer"},
        BadScene{"UnknownReference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "friend": "/A/Ghost"}]}]})",
                 "scenes/bad.json: /A: Probe.friend: no object at /A/Ghost"},
        BadScene{"ReferenceWithoutComponent", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "probe": "/B"}]}, {"name": "B"}]})",
                 "/A: Probe.probe: the referenced object \"/B\" has no such component"},
        BadScene{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})", "/A: unknown key \"colour\""},
        BadScene{"UnknownTemplate", R"({"objects": [{"template": "Nope"}]})", "templates/Nope.json: cannot be read"},
        BadScene{"TemplatePath", R"({"objects": [{"template": "../scenes/basic"}]})", "is not a plain name"},
        BadScene{"NoObjects", R"({"things": []})", "needs an \"objects\" array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, BrokenFileKeepsTheCurrentScene) {
  engine->LoadSceneNow("Basic");
  Debug::Clear();
  // LoadScene only asks for the change, which Tick carries out. A failure there isn't thrown, as
  // it is from LoadSceneNow, but is kept in lastLoadError and logged.
  engine->LoadScene("Broken");
  engine->Tick();
  EXPECT_EQ(engine->activeScene()->name(), "Basic");
  EXPECT_NE(engine->lastLoadError().find("broken.json: /Root/Child: Probe.count: expected an integer"), std::string::npos)
      << engine->lastLoadError();
  ASSERT_FALSE(Debug::Entries().empty());
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
  // A second failure replaces the text of the first, so lastLoadError now tells of the unreadable
  // file.
  engine->LoadScene("Missing");
  engine->Tick();
  EXPECT_EQ(engine->activeScene()->name(), "Basic");
  EXPECT_NE(engine->lastLoadError().find("cannot be read"), std::string::npos);
}

TEST_F(SceneFileTest, LoadingAnotherSceneEndsRoutinesCallsAndTweensButKeepsSurvivors) {
  engine->LoadSceneNow("Basic");
  auto* root = engine->activeScene()->Find("/Root")->GetComponent<Probe>();
  root->StartRoutine("Forever");
  root->InvokeRepeating("Poke", 0.1f, 0.1f);
  GameObject* keeper = engine->CreateObject("Keeper");
  auto* kept = keeper->AddComponent<Probe>();
  // Probe::destroyed holds labels, so this one tells the survivor apart from the scene's own
  // probe, labelled "hello".
  kept->label = "kept";
  engine->DontDestroyOnLoad(keeper);
  kept->StartRoutine("Forever");
  engine->RunFrames(3);
  // Cleared just before the load, so that the labels found below come from the scene change alone.
  Probe::destroyed.clear();

  engine->LoadScene(1);
  engine->Tick();
  EXPECT_EQ(engine->activeScene()->name(), "Second");
  EXPECT_EQ(engine->routines().routineCount(), 1u);  // the survivor's
  EXPECT_EQ(engine->routines().invokeCount(), 0u);
  EXPECT_NE(std::find(Probe::destroyed.begin(), Probe::destroyed.end(), "hello"), Probe::destroyed.end());
  EXPECT_EQ(std::find(Probe::destroyed.begin(), Probe::destroyed.end(), "kept"), Probe::destroyed.end());
  // The count of routines alone wouldn't show that the survivor's still runs. Forever adds one
  // mark a frame, so two frames must add exactly two.
  size_t before = kept->marks.size();
  engine->RunFrames(2);
  EXPECT_EQ(kept->marks.size(), before + 2);
  EXPECT_NE(engine->Find("Keeper"), nullptr);
}

TEST_F(SceneFileTest, LoadByIndexAndInBackground) {
  // A string of digits is taken as an index into the build list, where 0 is Basic and 1 is Second.
  engine->LoadSceneNow("0");
  auto request = engine->LoadSceneAsync("Second");
  engine->Tick();
  // The first Tick leaves the request pending and the old scene active; the second finishes the
  // request and changes the scene together, so a finished request means the new scene is already
  // active.
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(engine->activeScene()->name(), "Basic");
  engine->Tick();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(engine->activeScene()->name(), "Second");
}

TEST_F(SceneFileTest, AnIndexNoSceneHasIsRefusedByName) {
  // The second index, 20 digits long, is too large for a 64-bit integer. It must end in the same
  // SceneFileError as 7, since an out-of-range exception from a number conversion would get past
  // the catch below.
  for (const char* index : {"7", "99999999999999999999"}) {
    try {
      engine->LoadSceneNow(index);
      // ADD_FAILURE doesn't return from the test as FAIL would, so the other index is still tried.
      ADD_FAILURE() << index << " loaded";
    } catch (const SceneFileError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("scene \"") + index + "\" is not in the build list"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace pw::test
