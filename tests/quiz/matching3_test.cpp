// Matching game 3 on its real scene: parts onto their places (either wheel, either window), the
// door's rule, a wrong place refusing, and the finished build's sequence with and without sound.
#include "quiz/frame/quiz_frame.h"
#include "quiz/matching/concept2_match3.h"
#include "quiz/matching/detect_pos_bottom.h"
#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

class MatchingGame3 : public QuizTest {
 protected:
  // The builds in the order given, unshuffled (the first question's set-up is skipped, hints off).
  Concept2_match3& StartMatching(std::vector<int> builds, int sound = 0) {
    Concept2_match3& g = StartGame<Concept2_match3>("Matching3", sound);
    g.QuizNo = std::move(builds);
    g.Once = 1;
    RunTo(1);
    return g;
  }
  GameObject& Part(const std::string& build, const std::string& part) {
    return Object("/Canvas/Parts/" + build + "Parts/" + part);
  }
  GameObject& Place(const std::string& build, const std::string& place) {
    return Object("/Canvas/Builds/" + build + "/" + place);
  }
  void Put(const std::string& build, const std::string& part, const std::string& place) {
    DragTo(Part(build, part), Place(build, place));
    RunTo(Now() + 0.2);  // the other parts can be dragged again
  }
};

TEST_F(MatchingGame3, EitherWheelFitsEitherWheelsPlaceButNotAFilledOne) {
  Concept2_match3& g = StartMatching({0, 1, 2});
  Put("Car", "Wheel1", "PanelWheel2");
  EXPECT_EQ(Concept2_match3::Chances, 1);
  EXPECT_TRUE(Object("/Canvas/Builds/Car/PanelWheel2/Inner").activeSelf());
  EXPECT_EQ(engine->activeScene()->Find("/Canvas/Parts/CarParts/Wheel1"), nullptr);  // gone for good
  Put("Car", "Wheel2", "PanelWheel2");
  EXPECT_EQ(Concept2_match3::Chances, 1);
  EXPECT_TRUE(Logged("**********"));
  Put("Car", "Wheel2", "PanelWheel1");
  EXPECT_EQ(Concept2_match3::Chances, 2);
  EXPECT_EQ(g.chancess, 3);
}

TEST_F(MatchingGame3, TheDoorOnItsPlaceCountsAndShowsTheDoor) {
  Concept2_match3& g = StartMatching({1, 0, 2});
  ASSERT_EQ(Place("House", "Panel101").name, "Panel101");
  ASSERT_EQ(Part("House", "Object10").name, "Object10");
  EXPECT_FALSE(g.Door->activeSelf());
  Put("House", "Object10", "Panel101");
  EXPECT_TRUE(Logged("Door Border"));
  EXPECT_TRUE(g.Door->activeSelf());
  EXPECT_EQ(Concept2_match3::Chances, 1);
}

TEST_F(MatchingGame3, AWrongPlaceSendsThePartBackToItsSlotUncounted) {
  Concept2_match3& g = StartMatching({1, 0, 2});
  GameObject& roof = Part("House", "Roof");
  Vec3 slot = roof.localPosition();
  DragTo(roof, Place("House", "PanelWindow1"));
  EXPECT_EQ(Concept2_match3::Chances, 0);
  EXPECT_FALSE(Object("/Canvas/Builds/House/PanelWindow1/Inner").activeSelf());
  RunTo(Now() + 0.5);
  EXPECT_TRUE(roof.activeSelf());
  EXPECT_NEAR(roof.localPosition().x, slot.x, 0.5f);
  EXPECT_NEAR(roof.localPosition().y, slot.y, 0.5f);
  for (const auto& part : g.GameTypeBelowPanels[1]->GetComponent<DetectPosBottom>()->Object)
    EXPECT_TRUE(quiz::Draggable(*part)) << part->name;
}

// The finished car grows, is named (and spoken with the sound on) and drives off; the next build
// comes 0.5 s after the sequence without sound, 1.5 s with it.
TEST_F(MatchingGame3, AFinishedCarIsNamedDrivesOffAndTheNextBuildFollows) {
  for (int sound : {0, 1}) {
    SCOPED_TRACE(sound);
    Restart();
    Concept2_match3& g = StartMatching({0, 1, 2}, sound);
    Put("Car", "Body", "PanelBody");
    Put("Car", "Wheel1", "PanelWheel1");
    DragTo(Part("Car", "Wheel2"), Place("Car", "PanelWheel2"));
    double done = Now();
    EXPECT_TRUE(g.LockPnl->activeSelf());
    RunTo(done + 0.5);
    EXPECT_EQ(g.QuesTittle->text, "CAR");
    EXPECT_TRUE(g.QuesTittle->gameObject().activeSelf());
    EXPECT_NEAR(g.GameTypePanels[0]->localScale().x, 1.45f, 1e-3f);
    EXPECT_EQ(g.Sour22->isPlaying(), sound == 1);
    RunTo(done + 3.8);
    EXPECT_FALSE(g.LockPnl->activeSelf());
    RunTo(done + 4.2);  // driving off: 1500 to the left in 1 s
    EXPECT_NEAR(g.GameTypePanels[0]->localPosition().x, -675, 30);
    double next = 3.75 + (sound ? 1.5 : 0.5);
    RunTo(done + next - 0.05);
    EXPECT_EQ(g.CurrentQuiz, 1);
    RunTo(done + next + 0.05);
    EXPECT_EQ(g.CurrentQuiz, 2);
    EXPECT_EQ(g.GameTypePanels[1]->localPosition().x, 0);
  }
}

TEST_F(MatchingGame3, AFinishedRocketFliesUpWithItsFlame) {
  Concept2_match3& g = StartMatching({2, 0, 1});
  for (auto [part, place] : {std::pair{"FinLeft", "PanelFinLeft"}, {"FinRight", "PanelFinRight"},
                             {"Rocket", "PanelRocket"}, {"Porthole", "PanelPorthole"}})
    Put("Rocket", part, place);
  EXPECT_FALSE(g.FireObj->activeSelf());
  RunTo(Now() + 4.8);
  EXPECT_TRUE(g.FireObj->activeSelf());
  EXPECT_GT(g.GameTypePanels[2]->localPosition().y, 1000);
}

}  // namespace
}  // namespace pw::test
