#include "platform/animation/animator.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite.h"
#include "platform/animation/tween.h"
#include "platform/scene/scene_file.h"
#include "platform/ui/ui.h"

namespace pw {
namespace {

// Receives the fixture controller's animation events.
class StepCounter : public Component {
 public:
  void OnStep(int n) { steps.push_back(n); }
  void OnLoop() { ++loops; }
  std::vector<int> steps;
  int loops = 0;
};
// Controller files give an event's operation as a string, so the operations are listed here by
// name.
PW_SCRIPT(StepCounter, OnStep, OnLoop)

EngineOptions WithContent(const std::filesystem::path& dir) {
  EngineOptions options;
  options.contentDir = dir.string();
  return options;
}

// Looks through everything logged since the last Debug::Clear. The level must match exactly, so an
// error does not count as a warning.
bool Logged(LogLevel level) {
  for (const LogEntry& e : Debug::Entries())
    if (e.level == level) return true;
  return false;
}

// tests/fixtures/animations/walker.json on an object "Walker" at (5, 5) with a child "Face".
// Idle loops over 1 s: a bob of 10 up at 0.5 s and the face's sprite changing at 0.5 s,
// events OnLoop at 0 and OnStep(7) at 0.25 s. Walk (trigger) turns 30 degrees and scales to
// (2, 3) over 0.5 s, then returns to Idle. Hidden (bool Hide) hides the face, alpha 0.25.
class AnimatorTest : public ::testing::Test {
 protected:
  // The log is cleared first, so a warning raised during the setup also counts against the test.
  void SetUp() override {
    Debug::Clear();
    walker = engine.CreateObject("Walker");
    walker->SetLocalPosition({5, 5, 0});
    walker->AddComponent<Image>();
    face = engine.CreateObject("Face", walker);
    face->AddComponent<Image>()->sprite = Sprite::LoadAsset("emoji:1F600");
    counter = walker->AddComponent<StepCounter>();
    animator = walker->AddComponent<Animator>();
    animator->controller = AnimatorControllerAsset::LoadAsset("walker");
  }
  void TearDown() override { Debug::Clear(); }

  float y() const { return walker->localPosition().y; }
  const Sprite* faceSprite() const { return face->GetComponent<Image>()->sprite; }

  // googletest builds a new fixture for each test, so every test starts with its own engine at
  // frame 0.
  Engine engine{WithContent(PIPWICK_TEST_FIXTURES), std::make_unique<HeadlessBackend>(HeadlessOptions{})};
  // Set in SetUp from what the engine and the objects hand out; the tests do not delete them.
  GameObject* walker = nullptr;
  GameObject* face = nullptr;
  StepCounter* counter = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, KeyframesInterpolateLinearlyAndSpritesStep) {
  struct Sample {
    int frame;
    float y;
    const char* sprite;
  };
  // The expected y is the base 5 plus the bob. At 1/3 s the rise is 10 * (1/3) / 0.5 = 10 / 1.5,
  // and at 2/3 s the fall has left the same height. Frame 75 is frame 15 of the second pass.
  const Sample samples[] = {
      {15, 10, "emoji:1F435"},            // 0.25 s: half way up
      {20, 5 + 10 / 1.5f, "emoji:1F435"}, // 1/3 s
      {30, 15, nullptr},                  // 0.5 s: the top (the sprite changes here)
      {40, 5 + 10 / 1.5f, "emoji:1F648"}, // 2/3 s: on the way down
      {75, 10, "emoji:1F435"},            // the second pass, 0.25 s in
  };
  int frame = 0;
  for (const Sample& s : samples) {
    // The samples hold absolute frame numbers, so only the difference is run: from 15 to 20 takes
    // 5 frames.
    engine.RunFrames(s.frame - frame);
    frame = s.frame;
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(y(), s.y, 1e-3);
    EXPECT_EQ(walker->localPosition().x, 5);
    // A null sprite skips the check for the sample that falls on the very moment of the change.
    if (s.sprite) {
      // Compares pointers, which relies on LoadAsset returning the same sprite for the same name.
      EXPECT_EQ(faceSprite(), Sprite::LoadAsset(s.sprite));
    }
  }
  EXPECT_FALSE(Logged(LogLevel::Warning));
}

TEST_F(AnimatorTest, EventsCallTheirOperationOncePerPass) {
  engine.Tick();
  EXPECT_EQ(counter->loops, 1);  // the event at 0 s, on entering the state
  EXPECT_TRUE(counter->steps.empty());
  // 20 frames in all, or 1/3 s: past the event at 0.25 s.
  engine.RunFrames(19);
  EXPECT_EQ(counter->steps, std::vector<int>{7});
  // 50 frames in all, still within the first pass, so neither event may come again.
  engine.RunFrames(30);
  EXPECT_EQ(counter->steps, std::vector<int>{7});
  EXPECT_EQ(counter->loops, 1);
  engine.RunFrames(20);  // past the loop's end at frame 60
  // Frame 70 is 10 frames into the second pass: the event at 0 s has fired again, the one at 15
  // frames has not.
  EXPECT_EQ(counter->loops, 2);
  // Frame 80 is 20 frames into the second pass, beyond the event at 15.
  engine.RunFrames(10);
  EXPECT_EQ(counter->steps, (std::vector<int>{7, 7}));
}

TEST_F(AnimatorTest, ATriggerStartsAStateThatReturnsWhenItEnds) {
  // Leaves the bob well above its base, so that the check of y after the change of state means
  // something.
  engine.RunFrames(20);
  animator->SetTrigger("Walk");
  engine.Tick();
  EXPECT_EQ(animator->currentState(), "Walk");
  EXPECT_EQ(y(), 5);  // Walk does not animate the position: it rests at its base
  // 15 frames are half of Walk's 0.5 s: 30 degrees become 15, x goes from 1 to 1.5 on its way to
  // 2, and y from 1 to 2 on its way to 3.
  engine.RunFrames(15);
  EXPECT_NEAR(walker->localEulerAngles().z, 15, 1e-3);
  EXPECT_NEAR(walker->localScale().x, 1.5f, 1e-4);
  EXPECT_NEAR(walker->localScale().y, 2, 1e-4);
  EXPECT_EQ(walker->localScale().z, 1);
  // 29 of Walk's 30 frames have now run, so this is the last one in which it is still current.
  engine.RunFrames(14);
  EXPECT_EQ(animator->currentState(), "Walk");
  engine.Tick();  // 0.5 s: the end
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(walker->localEulerAngles().z, 0);
  EXPECT_EQ(walker->localScale().x, 1);
  // A trigger that was still set would start Walk again within these frames.
  engine.RunFrames(5);
  EXPECT_EQ(animator->currentState(), "Idle");  // the trigger was consumed
}

TEST_F(AnimatorTest, ABoolHoldsAStateAndAnimatesChildren) {
  engine.Tick();
  animator->SetBool("Hide", true);
  EXPECT_TRUE(animator->GetBool("Hide"));
  engine.Tick();
  EXPECT_EQ(animator->currentState(), "Hidden");
  EXPECT_FALSE(face->activeSelf());
  EXPECT_EQ(walker->GetComponent<Image>()->color.a, 0.25f);
  engine.RunFrames(10);
  EXPECT_EQ(animator->currentState(), "Hidden");
  // The tick that enters a state leaves its time at 0, so ten more frames give exactly 10/60 s.
  // Entering Hidden again would have set the time back.
  EXPECT_NEAR(animator->stateTime(), 10 / 60.f, 1e-5);  // not re-entered while the bool holds
  animator->SetBool("Hide", false);
  engine.Tick();
  EXPECT_EQ(animator->currentState(), "Idle");
  // Idle has no track for the face's active flag or the alpha, so both must return to their base
  // values when Hidden is left.
  EXPECT_TRUE(face->activeSelf());
  EXPECT_EQ(walker->GetComponent<Image>()->color.a, 1);

  // SetTrigger on a bool sets it, and taking a transition does not consume it.
  animator->SetTrigger("Hide");
  // Several frames, so that a value consumed by the transition would show in the checks below.
  engine.RunFrames(3);
  EXPECT_EQ(animator->currentState(), "Hidden");
  EXPECT_TRUE(animator->GetBool("Hide"));
  EXPECT_FALSE(Logged(LogLevel::Warning));
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSetUntilTakenOrReset) {
  animator->SetBool("Hide", true);
  engine.Tick();
  animator->SetTrigger("Walk");  // Hidden has no transition on Walk
  engine.RunFrames(5);
  EXPECT_EQ(animator->currentState(), "Hidden");
  animator->SetBool("Hide", false);
  engine.Tick();
  // One tick takes one transition: the first leads from Hidden to Idle, and only the next one sees
  // the waiting trigger and enters Walk.
  EXPECT_EQ(animator->currentState(), "Idle");
  engine.Tick();
  EXPECT_EQ(animator->currentState(), "Walk");

  // Walk's full 0.5 s, which brings the animator back to Idle for the second part.
  engine.RunFrames(30);
  animator->SetBool("Hide", true);
  engine.Tick();
  animator->SetTrigger("Walk");
  // Reset while Hidden still holds; otherwise the trigger would start Walk soon after the return
  // to Idle, as in the first part.
  animator->ResetTrigger("Walk");
  animator->SetBool("Hide", false);
  engine.RunFrames(10);
  EXPECT_EQ(animator->currentState(), "Idle");

  animator->SetTrigger("Walk");
  // No frame runs between the two calls, so the trigger is gone before the animator can act on it.
  animator->SetBool("Walk", false);  // clears a trigger too
  engine.RunFrames(10);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsAndAnimationFollowsMovesByOthers) {
  engine.RunFrames(20);
  // Taken at frame 20, in the middle of the rise, where any further step would change y.
  const float held = y(), heldTime = animator->stateTime();
  animator->SetEnabled(false);
  // Counted on from frame 20, these 45 frames would pass the loop's end at 60, so an unchanged
  // loop count shows that events stand still too.
  engine.RunFrames(45);
  EXPECT_EQ(y(), held);
  EXPECT_EQ(animator->stateTime(), heldTime);
  EXPECT_EQ(counter->loops, 1);

  // Its own pose is not taken for a new base: it goes on from where it was.
  animator->SetEnabled(true);
  // From the held frame 20 to frame 30, the top: 5 + 10 = 15. Had the held height been taken as
  // the base, y would end higher.
  engine.RunFrames(10);
  EXPECT_NEAR(y(), 15, 1e-3);

  // A place given by someone else meanwhile is the new base.
  animator->SetEnabled(false);
  walker->SetLocalPosition({100, 0, 0});
  animator->SetEnabled(true);
  engine.Tick();  // 31/60 s: 1/60 s past the top, a thirtieth of the way down
  EXPECT_EQ(walker->localPosition().x, 100);
  // The new base is 0 and the bob has fallen by 10 / 30 from its top of 10.
  EXPECT_NEAR(y(), 10 - 1 / 3.f, 1e-3);

  // So is a place a tween gives while it runs: the animator goes after tweens.
  Tween::MoveLocal(walker, {-50, 0, 0}, 0.25f);
  // The tween's 0.25 s are these 15 frames, so it has reached its goal. The bob is 16 of 30 frames
  // down, which leaves 10 - 16 / 3 above the new base of 0.
  engine.RunFrames(15);  // 46/60 s
  EXPECT_EQ(walker->localPosition().x, -50);
  EXPECT_NEAR(y(), 10 - 16 / 3.f, 1e-3);
}

// A state past its end holds its pose, and still lays it over what others change meanwhile.
TEST_F(AnimatorTest, AHeldPoseStillAnswersChangesByOthers) {
  animator->SetBool("Hide", true);
  engine.RunFrames(90);
  ASSERT_EQ(animator->currentState(), "Hidden");
  EXPECT_EQ(animator->stateTime(), 1);
  Image* body = walker->GetComponent<Image>();
  body->color = {1, 0, 0, 1};
  face->SetActive(true);
  engine.Tick();
  EXPECT_EQ(body->color, (Color{1, 0, 0, 0.25f}));
  EXPECT_FALSE(face->activeSelf());
}

TEST_F(AnimatorTest, UndeclaredParametersAndStatesAreWarnedAbout) {
  engine.Tick();
  animator->SetTrigger("Run");
  EXPECT_TRUE(Logged(LogLevel::Warning));
  // Cleared so that the next check can be met only by a warning from Play.
  Debug::Clear();
  animator->Play("Nowhere");
  EXPECT_TRUE(Logged(LogLevel::Warning));
  // An unknown name leaves the current state alone.
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->Play("Hidden");
  // Play changes the state at once; no tick lies between the call and this check.
  EXPECT_EQ(animator->currentState(), "Hidden");
  EXPECT_EQ(AnimatorControllerAsset::LoadAsset("walker"), animator->controller);  // read once
}

// ---- malformed controllers ----

class MalformedControllerTest : public ::testing::Test {
 protected:
  MalformedControllerTest() {
    // Removes what an earlier run with the same process id may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "animations");
  }
  ~MalformedControllerTest() override { std::filesystem::remove_all(dir); }

  // Must stay declared before the engine, whose initializer reads it; members are initialized in
  // the order of their declaration.
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("pipwick_malformed_controllers_" + std::to_string(getpid()));
  Engine engine{WithContent(dir), std::make_unique<HeadlessBackend>(HeadlessOptions{})};
};

TEST_F(MalformedControllerTest, TheErrorNamesTheFileThePlaceAndTheReason) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message is a fragment that the error must contain. Where a case expects a place, such as
  // "states.A.tracks.position: key 0", it is the path through the JSON to the faulty value.
  const Case cases[] = {
      {R"({"start": "A", "states": {"A": {)", "not valid JSON"},
      {R"({"states": {"A": {}}})", "start: expected the name of the first state"},
      {R"({"start": "B", "states": {"A": {}}})", "start: no state is called \"B\""},
      {R"({"start": "A", "states": {}})", "states: expected an object of one or more states"},
      {R"({"start": "A", "states": {"A": {}}, "speed": 2})", "unknown key \"speed\""},
      {R"({"start": "A", "states": {"A": {"looping": true}}})", "states.A: unknown key \"looping\""},
      {R"({"start": "A", "states": {"A": {"loop": true}}})", "states.A: a looping state needs a length of 0.01 s or more"},
      {R"({"start": "A", "states": {"A": {"tracks": {"wobble": [[0, 1]]}}}})", "unknown property \"wobble\""},
      {R"({"start": "A", "states": {"A": {"tracks": {"position": [[0, "up"]]}}}})",
       "states.A.tracks.position: key 0: expected a vector"},
      {R"({"start": "A", "states": {"A": {"tracks": {"alpha": [[1, 0], [0.5, 1]]}}}})", "key 1: keys must be in time order"},
      {R"({"start": "A", "states": {"A": {"length": 1, "tracks": {"alpha": [[2, 0]]}}}})",
       "the length is shorter than the last key or event"},
      {R"({"start": "A", "states": {"A": {"tracks": {"Face:sprite": [[0, "nonsense"]]}}}})",
       "states.A.tracks.Face:sprite: key 0: sprite \"nonsense\""},
      {R"({"start": "A", "states": {"A": {"events": [[0]]}}})", "states.A.events: expected [time, \"Operation\"]"},
      {R"({"start": "A", "states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "atEnd": true}]})",
       "transitions[0]: to: no state is called \"B\""},
      {R"({"start": "A", "states": {"A": {}}, "transitions": [{"from": "*", "to": "A", "trigger": "Go"}]})",
       "transitions[0]: trigger: \"Go\" is not a trigger of \"parameters\""},
      {R"({"parameters": {"Go": "trigger"}, "start": "A", "states": {"A": {}},
          "transitions": [{"from": "*", "to": "A", "bool": "Go"}]})",
       "transitions[0]: bool: \"Go\" is not a bool of \"parameters\""},
      {R"({"start": "A", "states": {"A": {}}, "transitions": [{"from": "*", "to": "A"}]})",
       "transitions[0]: a transition needs a trigger, a bool or atEnd"},
      {R"({"start": "A", "states": {"A": {"loop": true, "length": 1}}, "transitions": [{"from": "A", "to": "A", "atEnd": true}]})",
       "transitions[0]: atEnd: a looping state has no end"},
      {R"({"parameters": {"Go": "number"}, "start": "A", "states": {"A": {}}})",
       "parameters: Go: expected \"trigger\" or \"bool\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name for each case, so that nothing kept from an earlier load can answer for this
    // file.
    const std::string name = "bad" + std::to_string(n++);
    SCOPED_TRACE(name + ".json: " + c.json);
    std::ofstream(dir / "animations" / (name + ".json")) << c.json;
    try {
      AnimatorControllerAsset::LoadAsset(name);
      // Not fatal, so the remaining cases still run. An exception of another type is not caught
      // here and fails the test.
      ADD_FAILURE() << "loaded";
    } catch (const std::invalid_argument& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(name + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  // A file that does not exist is reported with the same exception type as a faulty one.
  EXPECT_THROW(AnimatorControllerAsset::LoadAsset("missing"), std::invalid_argument);
}

// ---- the game's controllers ----

class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::Clear(); }
  void TearDown() override { Debug::Clear(); }

  // Makes an object that carries the named controller and runs one tick, so the animator is
  // already in its start state when it is returned. The Image is there for tracks that change
  // colour or sprite.
  Animator* Animated(const std::string& controller) {
    GameObject* o = engine.CreateObject(controller);
    o->AddComponent<Image>();
    auto* a = o->AddComponent<Animator>();
    a->controller = AnimatorControllerAsset::LoadAsset(controller);
    engine.Tick();
    return a;
  }

  Engine engine{WithContent(PIPWICK_CONTENT_DIR), std::make_unique<HeadlessBackend>(HeadlessOptions{})};
};

TEST_F(GameControllerTest, EveryControllerFileLoads) {
  int files = 0;
  // Goes through the folder instead of a list of names, so a newly added controller is covered
  // without a change here. The file name without its extension is the asset name.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PIPWICK_CONTENT_DIR) / "animations")) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_NO_THROW(AnimatorControllerAsset::LoadAsset(entry.path().stem().string()));
    ++files;
  }
  // Without a lower bound the test would pass on an empty folder.
  EXPECT_GE(files, 7);
}

// The mascot of every scene (its template) answers each trigger the scripts fire, and each
// state moves the parts it is about: legs walking, an arm waving, the mouth talking, the hands
// meeting in a clap, the head shaking, the eyes blinking. One-shot motions end in "Idel" at
// the resting pose.
TEST_F(GameControllerTest, TheMascotMovesThePartsOfEachState) {
  GameObject* mascot = engine.Instantiate(*LoadTemplate("Mascot"));
  auto* animator = mascot->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  engine.Tick();
  auto part = [&](const char* path) -> GameObject& {
    GameObject* o = mascot->Find(std::string("Figure/") + path);  // the parts stand in one figure
    if (!o) throw std::runtime_error(std::string("the mascot has no ") + path);
    return *o;
  };
  auto turn = [&](const char* path) { return std::function<float()>([&, path] { return part(path).localEulerAngles().z; }); };
  auto height = [&](const char* path) { return std::function<float()>([&, path] { return part(path).localScale().y; }); };
  auto handsApart = [&] { return Vec3::Distance(part("ArmL/Hand").position(), part("ArmR/Hand").position()); };
  struct Case {
    const char* trigger;
    const char* state;
    std::function<float()> measure;
    float atLeast, atMost;  // the measure must reach above the first or below the second
  };
  const Case cases[] = {
      {"Walk", "Walk", turn("LegL"), 15, -15},
      {"Wave", "Wave", turn("ArmR"), 120, -1e9f},
      {"Talk", "Talk", height("Head/Face/Mouth"), 0.8f, -1e9f},
      {"Clap", "Clap", handsApart, 1e9f, 50},
      {"Wrong", "Wrong", turn("Head"), 8, -1e9f},
      {"Idel", "Idel", height("Head/Face/EyeL"), 1e9f, 0.3f},
  };
  const float restingHands = handsApart();
  EXPECT_GT(restingHands, 120);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    animator->SetTrigger(c.trigger);
    engine.Tick();
    EXPECT_EQ(animator->currentState(), c.state);
    float most = -1e9f, least = 1e9f;
    for (int frame = 0; frame < 180 && animator->currentState() == c.state; ++frame) {
      engine.Tick();
      most = std::max(most, c.measure());
      least = std::min(least, c.measure());
    }
    EXPECT_TRUE(most >= c.atLeast || least <= c.atMost) << "from " << least << " to " << most;
  }
  animator->SetTrigger("Idle");  // the other spelling leads to the same state
  engine.Tick();
  EXPECT_EQ(animator->currentState(), "Idel");
  for (const char* oneShot : {"Wave", "Talk", "Clap", "Wrong"}) {
    SCOPED_TRACE(oneShot);
    animator->SetTrigger(oneShot);
    engine.RunFrames(200);
    EXPECT_EQ(animator->currentState(), "Idel");
    EXPECT_NEAR(part("ArmR").localEulerAngles().z, 12, 4.5f);
    EXPECT_NEAR(part("Head").localEulerAngles().z, 0, 0.01f);
    EXPECT_NEAR(handsApart(), restingHands, 12);
  }
  EXPECT_FALSE(Logged(LogLevel::Warning));
}

// The dialog script opens with SetTrigger("Running") on the white area and SetBool("Off",
// false) + SetTrigger("On") on the panel; it closes with SetBool("Running", false) and
// SetBool("On", false) + SetTrigger("Off").
TEST_F(GameControllerTest, ADialogPopsInOverADimmedScreenAndCloses) {
  Animator* panel = Animated("panel");
  Animator* white = Animated("white_area");
  GameObject& dialog = panel->gameObject();
  // A reference, so the later checks read the current colour and not a copy from before the
  // animation.
  const Color& dim = white->gameObject().GetComponent<Image>()->color;
  EXPECT_EQ(dialog.localScale().x, 0);
  EXPECT_EQ(dim.a, 0);

  white->SetTrigger("Running");
  // Clearing "Off" before setting "On" keeps a request to close that is still waiting from acting
  // on the opened panel.
  panel->SetBool("Off", false);
  panel->SetTrigger("On");
  engine.Tick();         // both enter their shown states at 0 s
  engine.RunFrames(12);  // 0.2 s: the overshoot
  EXPECT_NEAR(dialog.localScale().x, 1.1f, 1e-3);
  EXPECT_NEAR(dim.a, 0.4f, 1e-3);
  engine.RunFrames(6);
  // 18 frames, or 0.3 s, after opening: the scale has come back from 1.1 to 1 and the dimming has
  // reached its full 0.6.
  EXPECT_EQ(dialog.localScale().x, 1);
  EXPECT_EQ(dim.a, 0.6f);
  // Another second with nothing set shows that the open states hold by themselves.
  engine.RunFrames(60);
  EXPECT_EQ(dialog.localScale().x, 1);
  EXPECT_EQ(dim.a, 0.6f);

  white->SetBool("Running", false);
  panel->SetBool("On", false);
  panel->SetTrigger("Off");
  engine.Tick();
  // Closing takes effect within a single tick, with no motion to wait for.
  EXPECT_EQ(dialog.localScale().x, 0);
  EXPECT_EQ(dim.a, 0);
  EXPECT_FALSE(Logged(LogLevel::Warning));
}

}  // namespace
}  // namespace pw
