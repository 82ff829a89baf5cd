#pragma once
// The tracing scene on the real content, with one catalogue entry chosen as the menu's level
// buttons choose it, and scripted play for the finger.
#include <sstream>
#include <string>

#include "app/app_test.h"
#include "app/command_line.h"
#include "platform/play/scripted_play.h"
#include "platform/ui/camera.h"
#include "tracing/detect_last_pos.h"
#include "tracing/game_manager.h"
#include "tracing/game_play.h"
#include "tracing/path.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"

namespace pw::test {

class TracingTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ResetTracingState();
  }
  void TearDown() override {
    AppTest::TearDown();
    ResetTracingState();
  }

  // The catalogues live on between scenes but not between tests.
  static void ResetTracingState() {
    ShapesManager::shapesManagerReference.clear();
    ShapesManager::shapesManagers.clear();
    ShapesManager::Shape::selectedShapeID = 0;
    DetectLastPos::OutOfBound = false;
  }

  // Starts the tracing scene on entry `index` of a catalogue ("numbers", "capitals", ...) as a
  // level button would, and runs it through its intro.
  void StartTracing(const std::string& catalogue, int index) {
    ChooseEntry(catalogue, index);
    Load("Game");
    RunTo(0.1);
    while (!engine->FindObjectOfType<GamePlay>()->FirstTime && Now() < 10) engine->Tick();
  }
  static void ChooseEntry(const std::string& catalogue, int index) {
    game::CommandLine choice;
    choice.traceCatalogue = catalogue;
    choice.traceEntry = index;
    game::ApplyTraceChoice(choice);
  }

  GameManager& controller() {
    GameManager* g = GameManager::instance.get();
    if (!g) throw std::runtime_error("no tracing controller");
    return *g;
  }
  Shape& shape() { return *controller().shape; }
  Quillory::Path& stroke(int i) { return *shape().paths.at(static_cast<size_t>(i)); }
  float Ink(int i) { return stroke(i).FillImage()->fillAmount; }

  // Runs scripted play lines; returns its exit code, with its messages in `playErrors`.
  int Play(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out, err;
    ScriptedPlay play(*engine, out, err);
    int code = play.Run(in);
    playErrors = err.str();
    return code;
  }

  // A stroke's world point on the screen.
  Vec2 Screen(Vec2 world) const {
    return Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
  }
  void PointerAt(Vec2 world, bool pressed) {
    engine->input().SetPointer(Screen(world), pressed);
    engine->Tick();
  }

  std::string playErrors;
};

}  // namespace pw::test
