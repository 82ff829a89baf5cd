// Fields that scene data must set: a scene that leaves any unset is refused before a script
// wakes, with one error naming the file, object, type and field of each.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "support/test_engine.h"

namespace pw::test {

// Counts the wake-ups of the fixture scripts below.
inline int fixtureAwakes = 0;

// Like a quiz game: an answer and the slots of its pieces, and a hint it may go without.
class FixtureGame : public Component {
 public:
  Ref<GameObject> answer;
  std::vector<Ref<GameObject>> slots;
  Ref<GameObject> hintHand;  // optional: no hint without it
  void Awake() override { ++fixtureAwakes; }
};
PW_SCRIPT(FixtureGame, answer, slots, hintHand)
PW_REQUIRED(FixtureGame, answer, slots)

// Like a tracing shape, made from a template: an outline and a speed within bounds.
class FixtureTracer : public Component {
 public:
  Ref<GameObject> shapeParent;
  const Sprite* outline = nullptr;
  float speed = 1;
  void Awake() override { ++fixtureAwakes; }
};
PW_SCRIPT(FixtureTracer, shapeParent, outline, speed)
PW_REQUIRED(FixtureTracer, shapeParent, outline)
PW_RANGE(FixtureTracer, speed, 0.1f, 5)

// Like the menu: panels, some taken over from a reflected base, and the scene a button opens.
class FixtureScreens : public Component {
 public:
  Ref<GameObject> SettingsScreen;
};
PW_SCRIPT(FixtureScreens, SettingsScreen)
PW_REQUIRED(FixtureScreens, SettingsScreen)

class FixtureMenu : public FixtureScreens {
 public:
  static void Reflect(TypeBuilder<FixtureMenu>& t) { t.Base<FixtureScreens>(); }
  Ref<GameObject> Logo, SoundOn;
  std::string nextScene;
  void Awake() override { ++fixtureAwakes; }
};
PW_SCRIPT(FixtureMenu, Logo, SoundOn, nextScene)
PW_REQUIRED(FixtureMenu, Logo, SoundOn, nextScene)

namespace {

std::filesystem::path RequiredContent() { return std::filesystem::path(PIPWICK_TEST_FIXTURES) / "required"; }

struct SceneCase {
  const char* scene;
  std::vector<std::string> faults;  // each as the error lists it; none: the scene starts
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

class RequiredFields : public ::testing::TestWithParam<SceneCase> {
 protected:
  void SetUp() override { fixtureAwakes = 0; }
  std::unique_ptr<Engine> engine = MakeEngine(RequiredContent());
};

TEST_P(RequiredFields, AnUnsetOneRefusesTheSceneBeforeAnyScriptWakes) {
  const SceneCase& c = GetParam();
  if (c.faults.empty()) {
    ASSERT_NO_THROW(engine->LoadSceneNow(c.scene));
    EXPECT_EQ(fixtureAwakes, 2) << "the game and the tracer wake; the menu's object is inactive";
    return;
  }
  std::string expected = "scene data leaves " + std::to_string(c.faults.size()) + " required field" +
                         (c.faults.size() == 1 ? "" : "s") + " wrong: ";
  for (size_t i = 0; i < c.faults.size(); ++i) expected += (i ? "; " : "") + c.faults[i];
  try {
    engine->LoadSceneNow(c.scene);
    FAIL() << c.scene << " started";
  } catch (const SceneFileError& e) {
    EXPECT_EQ(std::string(e.what()), expected);
  }
  EXPECT_EQ(fixtureAwakes, 0);
  EXPECT_EQ(engine->activeScene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RequiredFields,
    ::testing::Values(
        // Every required field set, the optional hint hand not: it starts.
        SceneCase{"AllSet", {}},
        SceneCase{"GameUnset",
                  {"scenes/game_unset.json: /Canvas/Game: FixtureGame.answer is not set",
                   "scenes/game_unset.json: /Canvas/Game: FixtureGame.slots[1] is not set",
                   "scenes/game_unset.json: /Canvas/Empty: FixtureGame.slots is empty"}},
        // A template instance is checked with the scene's own keys over the template's.
        SceneCase{"TracingUnset",
                  {"scenes/tracing_unset.json: /Eight: FixtureTracer.outline is not set",
                   "scenes/tracing_unset.json: /Eight: FixtureTracer.speed is 9, not within 0.1..5"}},
        // An inactive object too; the base's field comes first.
        SceneCase{"MenuUnset",
                  {"scenes/menu_unset.json: /Canvas/Panels/Menu: FixtureMenu.SettingsScreen is not set",
                   "scenes/menu_unset.json: /Canvas/Panels/Menu: FixtureMenu.Logo is not set",
                   "scenes/menu_unset.json: /Canvas/Panels/Menu: FixtureMenu.SoundOn is not set",
                   "scenes/menu_unset.json: /Canvas/Panels/Menu: FixtureMenu.nextScene is empty"}}),
    [](const auto& info) { return std::string(info.param.scene); });

class RequiredFieldsInPlay : public ::testing::Test {
 protected:
  void SetUp() override { engine->LoadSceneNow("AllSet"); }
  std::unique_ptr<Engine> engine = MakeEngine(RequiredContent());
};

TEST_F(RequiredFieldsInPlay, ARefusedSceneLeavesTheCurrentOneRunningAndSaysWhy) {
  Debug::Clear();
  engine->LoadScene("GameUnset");
  engine->Tick();
  EXPECT_EQ(engine->activeScene()->name(), "AllSet");
  EXPECT_NE(engine->lastLoadError().find("/Canvas/Game: FixtureGame.answer is not set"), std::string::npos)
      << engine->lastLoadError();
  ASSERT_FALSE(Debug::Entries().empty());
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
}

TEST_F(RequiredFieldsInPlay, AnInstanceOfATemplateThatLeavesOneUnsetIsNotMade) {
  GameObject* shape = LoadTemplate("TraceShape");
  const size_t roots = engine->activeScene()->roots().size();
  fixtureAwakes = 0;
  try {
    engine->Instantiate(*shape);
    FAIL() << "made an instance without an outline";
  } catch (const SceneFileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "scene data leaves 1 required field wrong: templates/TraceShape.json: /TraceShape: "
              "FixtureTracer.outline is not set");
  }
  EXPECT_EQ(engine->activeScene()->roots().size(), roots);
  EXPECT_EQ(fixtureAwakes, 0);
  // A scene object with its fields set clones as before.
  EXPECT_NE(engine->Instantiate(*engine->activeScene()->Find("/Eight")), nullptr);
}

}  // namespace
}  // namespace pw::test
