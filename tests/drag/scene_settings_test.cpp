// The drag engine's settings as scene data sets them, and the playground played through.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "drag/fetchling.h"
#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/scene/scene_file.h"
#include "support/fixture_files.h"
#include "support/run_game.h"
#include "support/test_engine.h"

namespace pw {
namespace {

using Marrowfield::Fetchling::Fetchling;
using Marrowfield::Fetchling::Recipient;
using Marrowfield::Fetchling::ValueType;

// Checks how scene data fills in a Fetchling, first with a good fixture, then with settings the
// reader must reject, and last plays the playground from a script. The first two tests make an
// engine and then read the scene within the test process; one looks at the component's fields, the
// other at the text of the SceneFileError. The playground test goes through test::RunGame instead
// and judges the whole play by its exit code.
TEST(DragSceneData, SetsTheFieldsOfEveryLayer) {
  auto engine = test::MakeEngine();
  auto roots = test::ReadFixtureScene("drag_layers.json");
  ASSERT_EQ(roots.size(), 1u);
  const Fetchling* f = roots[0]->GetComponent<Fetchling>();
  // Every check below reads through this pointer, so a missing component has to end the test here.
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->DragThreshold, 35);                                 // Fetchling
  EXPECT_EQ(f->RotationMaximum, 45);                               // Rotation
  // An exact comparison works because 0.5 has an exact binary form, as does the 0.25 below.
  EXPECT_EQ(f->DragSensitivity, 0.5f);                             // Position
  EXPECT_EQ(f->ValidNames, std::vector<std::string>{"Hole*"});     // Target
  EXPECT_TRUE(f->SendHoverEnter);                                  // Message
  const auto& m = f->HoverEnterMessage;
  EXPECT_EQ(m.Message, "Lit");
  EXPECT_EQ(m.Type, ValueType::Double);
  EXPECT_EQ(m.Double, 0.25);
  EXPECT_EQ(m.SendTo, Recipient::Both);
  EXPECT_TRUE(m.SendUpwards);
  // Stops the test if the count is wrong, since the next line indexes the second key.
  ASSERT_EQ(m.AnimationCurve->keys.size(), 2u);
  EXPECT_EQ(m.AnimationCurve->keys[1].value, 3);
  EXPECT_EQ(m.Bounds.extents.z, 6);
  EXPECT_EQ(m.Rect.height, 4);
  EXPECT_EQ(m.Vector4.w, 4);
  // This is 2 to the power 40, so a value that passed through a 32-bit integer on the way would
  // not match.
  EXPECT_EQ(m.Long, 1099511627776);
  // What the scene leaves alone keeps its default.
  EXPECT_EQ(f->HoverStayMessage.Message, "OnHoverStay");
  EXPECT_EQ(f->DropMessage.Message, "OnDrop");
  EXPECT_TRUE(f->SendDrop);
  EXPECT_EQ(f->MaximumTargets, 100);
}

TEST(DragSceneData, BadSettingsNameTheFileObjectAndField) {
  struct Case {
    const char* fetchling;  // the Fetchling's fields
    const char* error;
  };
  // The first row breaks a field of the component itself and the others break the message value.
  // For those the error names DropMessage, not the inner key such as SendTo.
  const Case cases[] = {
      {R"("ThresholdSpace": 3)", "Fetchling.ThresholdSpace: the enumeration has no member numbered 3"},
      {R"("DropMessage": {"SendTo": 3})", "Fetchling.DropMessage: the enumeration has no member numbered 3"},
      {R"("DropMessage": {"Type": 14})", "Fetchling.DropMessage: the enumeration has no member numbered 14"},
      {R"("DropMessage": {"Colour": [1, 1, 1]})", "Fetchling.DropMessage: a message value has no field \"Colour\""},
      {R"("DropMessage": "OnDrop")", "Fetchling.DropMessage: expected a message value (an object), found a string"},
      {R"("DropMessage": {"Vector4": [1, 2]})", "Fetchling.DropMessage: expected a 4D vector [x, y, z, w]"},
  };
  auto engine = test::MakeEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fetchling);
    // The row is pasted between an open component object and its closing brackets, so it must be
    // one complete field without a trailing comma. The object's name, Card, is what the expected
    // "/Card" refers to.
    auto scene = nlohmann::json::parse(std::string(R"({"objects": [{"name": "Card", "components": [{"type": "Fetchling", )") +
                                       c.fetchling + "}]}]}");
    try {
      // The JSON is already parsed, so the file name given here is only checked as part of the
      // error text.
      ReadSceneJson(scene, "scenes/Bad.json");
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the remaining rows still run.
      ADD_FAILURE() << "loaded";
    } catch (const SceneFileError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("scenes/Bad.json: /Card: ") + c.error), std::string::npos)
          << e.what();
    }
  }
}

// The playground from the menu's button: a wrong hole, a drop on nothing, every shape in its
// hole, the praise, the next round, the wheel turned to its end, and back to the menu.
TEST(Playground, IsSolvedInScriptedPlay) {
  // The process id keeps test processes that run at the same time out of each other's data, and
  // the removal below clears what an earlier run with the same id may have left.
  auto data = std::filesystem::temp_directory_path() / ("pipwick-drag-play-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  auto script = std::filesystem::path(__FILE__).parent_path() / "playground.play";
  // The script's steps are fixed, so the seed is fixed too and the random draws made from it
  // repeat on each run.
  test::GameRun run = test::RunGame("--headless --script " + script.string() + " --data-dir " + data.string() +
                                    " --scene Main --seed 3");
  std::filesystem::remove_all(data);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace pw
