// The three fill rules of a stroke: radial (with its origins, quarter restriction and angle
// offset), linear (clamped, flipped, of no length) and point.
#include <cmath>
#include <vector>

#include "tracing_test.h"

namespace pw::test {
namespace {

using Quillory::Path;

// Rows fill these fields by position and take the defaults for the rest. A row that needs a late
// field has to spell out all those before it, so reordering the fields silently changes the table.
struct FillCase {
  const char* name;
  Path::FillMethod method;
  std::vector<Vec2> pointers;  // world points, one frame each; the last is checked
  float fill;
  float quarter = 90;          // targetQuarter after the last pointer (radial)
  // Radial.
  bool clockwise = true;
  // The rows use 0 for bottom, 1 for right, 2 for top and 3 for left.
  int origin = 0;
  // Subtracted from the pointer's angle: 20 with an offset of 30 gives -10, which empties the ink
  // under the restriction and counts as 10/360 without it.
  float angleOffset = 0;
  bool restriction = true;
  // Linear: a Vertical stroke of this height centred at the origin, rotated.
  float height = 2;
  // Turning by 90 takes the stroke's top from (0, 1) to (-1, 0), so a pointer at x = 0.5 is 1.5
  // along a length of 2, a fill of 0.75.
  float rotation = 0;
  // A flipped stroke starts at its lower end: y = -0.5 is 0.5 above the end at -1, and 0.5 / 2 =
  // 0.25.
  bool flip = false;
};

// A point at `degrees` clockwise from straight below the centre.
Vec2 Clockwise(float degrees) {
  // Both parts are negated so that 0 gives (0, -1) and 90 gives (-1, 0), straight left.
  float a = degrees * kDegToRad;
  return {-std::sin(a), -std::cos(a)};
}

// A radial fill is the angle from the origin as a share of 360, limited by a range that starts at
// 90 and grows as the pointer turns. At 90 degrees the fill is 0.25 and the range becomes 180. A
// first pointer at 200 lies beyond 90, so the ink empties and the range stays. Linear rows of
// height 2 run from y = 1 down to y = -1, which puts y = 0 at 0.5.
const FillCase kCases[] = {
    {"pointer below, origin bottom", Path::FillMethod::Radial, {Clockwise(0)}, 0},
    {"pointer left is a quarter", Path::FillMethod::Radial, {Clockwise(90)}, 0.25f, 180},
    {"steady turn widens the range", Path::FillMethod::Radial,
     {Clockwise(30), Clockwise(45), Clockwise(90), Clockwise(135), Clockwise(200), Clockwise(300)}, 300.f / 360, 360},
    {"a jump to 200 empties and keeps the range", Path::FillMethod::Radial, {Clockwise(200)}, 0, 90},
    {"back below 45 narrows the range", Path::FillMethod::Radial, {Clockwise(45), Clockwise(90), Clockwise(20)},
     20.f / 360, 90},
    {"origin top, pointer right", Path::FillMethod::Radial, {{1, 0}}, 0.25f, 180, true, 2},
    {"origin right, anticlockwise, pointer up", Path::FillMethod::Radial, {{0, 1}}, 0.25f, 180, false, 1},
    {"origin left, anticlockwise, pointer down", Path::FillMethod::Radial, {{0, -1}}, 0.25f, 180, false, 3},
    {"offset below the start empties", Path::FillMethod::Radial, {Clockwise(20)}, 0, 90, true, 0, 30},
    {"offset without restriction is absolute", Path::FillMethod::Radial, {Clockwise(20)}, 10.f / 360, 90, true, 0, 30,
     false},
    {"linear, beside the middle is clamped", Path::FillMethod::Linear, {{5, 0}}, 0.5f},
    {"linear, beyond the end is full", Path::FillMethod::Linear, {{0, -3}}, 1},
    {"linear, above the start is empty", Path::FillMethod::Linear, {{0, 4}}, 0},
    {"linear flipped", Path::FillMethod::Linear, {{0, -0.5f}}, 0.25f, 90, true, 0, 0, true, 2, 0, true},
    {"linear rotated to run left to right", Path::FillMethod::Linear, {{0.5f, 0}}, 0.75f, 90, true, 0, 0, true, 2, 90},
    {"linear of no length never fills", Path::FillMethod::Linear, {{0, 0}}, 0, 90, true, 0, 0, true, 0},
    {"point fills at once", Path::FillMethod::Point, {{3, 3}}, 1},
};

class FillRulesTest : public TracingTest {};

TEST_F(FillRulesTest, EachRuleTurnsThePointerIntoTheInk) {
  StartEngine();
  GameObject* cameraObject = engine->CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->SetLocalPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();
  auto* gm = engine->CreateObject("Controller")->AddComponent<GameManager>();
  GameObject* strokeObject = engine->CreateObject("Path-1-2");
  auto* stroke = strokeObject->AddComponent<Path>();
  auto* rect = strokeObject->AddComponent<RectTransform>();
  GameObject* fill = engine->CreateObject("Fill", strokeObject);
  fill->tag = "Fill";
  fill->AddComponent<RectTransform>();
  auto* ink = fill->AddComponent<Image>();
  // The last tick of this test; from here on the loop calls the fill methods directly.
  engine->Tick();

  // The rows share one stroke, image and manager, so whatever a row or its fill can change is set
  // again here. A new FillCase field needs its own line.
  for (const FillCase& c : kCases) {
    SCOPED_TRACE(c.name);
    stroke->fillMethod = c.method;
    stroke->completeOffset = 2;  // nothing completes here
    stroke->completed = false;
    stroke->quarterRestriction = c.restriction;
    stroke->radialAngleOffset = c.angleOffset;
    stroke->type = Path::ShapeType::Vertical;
    stroke->flip = c.flip;
    rect->sizeDelta = {0.5f, c.height};
    strokeObject->SetLocalEulerAngles({0, 0, c.rotation});
    ink->fillClockwise = c.clockwise;
    ink->fillOrigin = c.origin;
    // Starting half full keeps a row that expects 0 or 1 from passing when its rule leaves the ink
    // untouched.
    ink->fillAmount = 0.5f;
    gm->path = stroke;
    gm->pathFillImage = ink;
    gm->targetQuarter = 90;
    // Earlier pointers matter only for what they do to the radial range; the checks come after the
    // last.
    for (Vec2 p : c.pointers) {
      engine->input().SetPointerPosition(Screen(p));
      engine->input().BeginFrame();
      switch (c.method) {
        case Path::FillMethod::Radial: gm->RadialFill(); break;
        case Path::FillMethod::Linear: gm->LinearFill(); break;
        case Path::FillMethod::Point: gm->PointFill(); break;
      }
    }
    // The tolerance of 0.002 is about 0.7 degrees of a full turn.
    EXPECT_NEAR(ink->fillAmount, c.fill, 2e-3f);
    if (c.method == Path::FillMethod::Radial) {
      EXPECT_FLOAT_EQ(gm->targetQuarter, c.quarter);
    }
    EXPECT_FALSE(stroke->completed);
  }
}

TEST_F(FillRulesTest, AutoFillClosesInStepsAndReleaseDrains) {
  StartEngine();
  GameObject* strokeObject = engine->CreateObject("Path-1-2");
  auto* stroke = strokeObject->AddComponent<Path>();
  GameObject* fill = engine->CreateObject("Fill", strokeObject);
  fill->tag = "Fill";
  auto* ink = fill->AddComponent<Image>();
  engine->Tick();
  ink->fillAmount = 0.86f;
  stroke->AutoFill();
  int frames = 0;
  // The cap turns a routine that never finishes into a failed count instead of a hang.
  while (ink->fillAmount < 1 && frames < 100) {
    engine->Tick();
    ++frames;
  }
  // AutoFill makes one step before any tick, so four ticks are counted. Covering 0.14 in five
  // steps needs a step of roughly 0.03.
  EXPECT_EQ(frames, 4) << "0.86 reaches 1 in five steps, the first at once";
  engine->Tick();  // the routine sees the ink full and ends
  ink->fillAmount = 0.5f;
  stroke->StartRoutine("ReleaseRoutine");
  frames = 0;
  while (ink->fillAmount > 0 && frames < 100) {
    engine->Tick();
    ++frames;
  }
  // The drain is slower, about 0.02 a step, and its first step likewise comes before the first
  // tick.
  EXPECT_EQ(frames, 24) << "0.5 empties in 25 steps, the first at once";
}

}  // namespace
}  // namespace pw::test
