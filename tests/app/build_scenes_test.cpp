// Every scene of the build loads and runs cleanly, and its buttons call operations that exist.
#include <functional>

#include "app/logo.h"
#include "app_test.h"
#include "platform/scene/build_list.h"
#include "platform/core/reflection.h"
#include "tracing/shapes_manager.h"

namespace pw::test {
namespace {

// Checks the real content against the build list: the scene tests run once per listed scene, and
// the rest pin the build order, the menu's references and the way home from the placeholder games.
// The list is read from disk without an engine, because the scene names are needed before a
// fixture exists.
BuildList ContentBuildList() {
  return BuildList::Read(ReadWholeFile(std::filesystem::path(PIPWICK_CONTENT_DIR) / "build.json"), "build.json");
}

std::vector<std::string> BuildScenes() {
  const BuildList list = ContentBuildList();
  std::vector<std::string> names;
  for (const BuildEntry& e : list.entries()) names.push_back(e.name);
  return names;
}

class BuildScene : public AppTest, public ::testing::WithParamInterface<std::string> {};

// Visits the parent before its children, inactive objects included as far as `GetChild` returns
// them.
void ForEachObject(GameObject& o, const std::function<void(GameObject&)>& f) {
  f(o);
  for (int i = 0; i < o.childCount(); ++i) ForEachObject(*o.GetChild(i), f);
}

// A call that names no component may be answered by any on the target; otherwise only components
// of that exact type name count. Routines are accepted as well as operations.
bool Answers(const GameObject& target, const EventCall& call) {
  for (auto& c : target.components()) {
    if (!call.component.empty() && c->type().name != call.component) continue;
    if (c->type().FindOperation(call.operation) || c->type().FindRoutine(call.operation)) return true;
  }
  return false;
}

TEST_P(BuildScene, LoadsAndRunsWithoutProblems) {
  // The tracing scene and the album are entered with a catalogue chosen.
  ShapesManager::shapesManagerReference = "capitals";
  Load(GetParam());
  // The logo scene moves on after 1 s; no other script leaves its scene by itself within 1.5 s.
  const double stay = GetParam() == "Logo" ? 0.9 : 1.5;
  RunTo(stay);
  EXPECT_EQ(SceneName(), GetParam()) << "left within " << stay << " s";
  EXPECT_EQ(Problems(), "");
}

TEST_P(BuildScene, EveryButtonCallsAnOperationItsTargetHas) {
  Load(GetParam());
  for (auto& root : engine->activeScene()->roots())
    ForEachObject(*root, [&](GameObject& o) {
      for (Button* b : o.GetComponents<Button>())
        for (const EventCall& call : b->onClick.calls) {
          // Stops before the null target is dereferenced. It leaves only the lambda, so the
          // remaining objects are still checked.
          ASSERT_TRUE(call.target) << o.Path();
          EXPECT_TRUE(Answers(*call.target, call)) << o.Path() << " -> " << call.target->Path() << " " << call.operation;
        }
    });
}

// The scene name becomes the test's suffix, so it must be unique and made of characters GoogleTest
// accepts there, which rules out spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(Build, BuildScene, ::testing::ValuesIn(BuildScenes()),
                         [](const auto& info) { return info.param; });

TEST_F(AppTest, BuildStartsWithTheLogoAndHoldsTheMenuAndTheQuizScenes) {
  BuildList list = ContentBuildList();
  EXPECT_EQ(list.firstScene(), "Logo");
  ASSERT_NE(list.ByIndex(0), nullptr);
  EXPECT_EQ(list.ByIndex(0)->name, "Main");
  for (int index = 2; index <= 10; ++index) EXPECT_NE(list.ByIndex(index), nullptr) << index;
  StartEngine();
  Load("Logo");
  auto* logo = engine->FindObjectOfType<Logo>();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->nextSceneName, "Main");
  EXPECT_EQ(logo->sleepTime, 1);
}

// Each reference field of the menu names an object of the scene.
TEST_F(AppTest, MenuFieldsAreAllSet) {
  Load("Main");
  Menu& m = *engine->FindObjectOfType<Menu>();
  // Going through the reflected fields covers a newly registered one without a change here.
  // `lettersPnl` is the exception, as its four elements are each looked up by index.
  for (const FieldInfo& f : m.type().fields) {
    if (f.name == "lettersPnl") {
      ASSERT_EQ(m.lettersPnl.size(), 4u);
      for (int i = 0; i < 4; ++i) EXPECT_NE(f.target(m, i), nullptr) << "lettersPnl[" << i << "]";
    } else {
      EXPECT_NE(f.target(m, 0), nullptr) << f.name;
    }
  }
}

}  // namespace
}  // namespace pw::test
