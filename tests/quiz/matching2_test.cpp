// Matching game 2 on its real scene: flowers into the vase of their kind, one more flower in the
// vase at each right drop, the twelfth drop winning the question and a wrong vase refusing.
#include "platform/animation/animator.h"
#include "quiz/matching/concept2_match2.h"
#include "quiz/quiz_test.h"

namespace pw::test {
namespace {

class MatchingGame2 : public QuizTest {
 protected:
  Concept2_match2& StartMatching(int sound = 0) {
    Concept2_match2& g = StartGame<Concept2_match2>("Matching2", sound);
    RunTo(1);
    return g;
  }
  GameObject& Vase(int v) { return Object("/Canvas/Vases/Vase" + std::to_string(v)); }
  // Counts the flowers switched on in vase v, each activeSelf() adding 0 or 1. It reads each
  // flower's own switch, not whether its parents are shown.
  static int ShownInside(const Concept2_match2& g, int v) {
    int shown = 0;
    for (int i = 0; i < g.AllObjects[v]->childCount(); ++i) shown += g.AllObjects[v]->GetChild(i)->activeSelf();
    return shown;
  }
};

TEST_F(MatchingGame2, EachVaseShowsItsFlowerAndTheHintGoesFromTheFirstFlowerToItsVase) {
  Concept2_match2& g = StartMatching();
  for (int v = 0; v < 3; ++v) {
    const Sprite* flower = g.Folwers[g.QuizNo[v]];
    // The twelve flowers lie in fours by vase, so 4 * v is the first flower of vase v: 0, 4 and 8.
    EXPECT_EQ(ImageName(g.FruitsObj[4 * v].get()), ImageName(g.AllObjects[v]->GetChild(0)));
    EXPECT_EQ(g.AllObjects[v]->GetChild(0)->GetComponent<Image>()->sprite, flower);
    EXPECT_EQ(g.FrontObject[v]->sprite, g.FrontImages[g.QuizNo[v]]);
    EXPECT_EQ(ShownInside(g, v), 0);
  }
  EXPECT_EQ(g.DragPosStart.get(), g.FruitsObj[0].get());
  EXPECT_EQ(g.DropArea.get(), &Vase(0));
}

TEST_F(MatchingGame2, EachRightDropShowsOneMoreFlowerAndTheTwelfthWinsTheQuestion) {
  Concept2_match2& g = StartMatching();
  // f / 4 gives the right vase: flowers 0 to 3 go to vase 0, 4 to 7 to vase 1 and 8 to 10 to vase
  // 2. That leaves vase 2 one short, with three shown.
  for (int f = 0; f < 11; ++f) DragTo(*g.FruitsObj[f], Vase(f / 4));
  EXPECT_EQ(Concept2_match2::Chances, 11);
  EXPECT_EQ(ShownInside(g, 0), 4);
  EXPECT_EQ(ShownInside(g, 2), 3);
  EXPECT_FALSE(Logged("Change Quiz"));
  DragTo(*g.FruitsObj[11], Vase(2));
  EXPECT_TRUE(Logged("Change Quiz"));
  // Winning sets the static count back to 0, so the next question also starts from no drops.
  EXPECT_EQ(Concept2_match2::Chances, 0);
  RunTo(Now() + 1.1);  // the next question, with empty vases
  EXPECT_EQ(g.CurrentQuiz, 2);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(ShownInside(g, v), 0);
  for (const auto& flower : g.FruitsObj) EXPECT_TRUE(flower->activeSelf());
}

TEST_F(MatchingGame2, AWrongVaseShakesAndTheFlowerGoesBackToItsSlotUncounted) {
  Concept2_match2& g = StartMatching();
  // Flower 5 belongs to vase 1, as 5 / 4 is 1, so vase 2 is a wrong one.
  GameObject& flower = *g.FruitsObj[5];
  // Copied before the drag, which moves the flower away from its slot.
  Vec3 slot = flower.localPosition();
  DragTo(flower, Vase(2));
  EXPECT_EQ(Concept2_match2::Chances, 0);
  EXPECT_EQ(ShownInside(g, 2), 0);
  EXPECT_EQ(Object("/Canvas/Vases/Vase2/Body").GetComponent<Animator>()->currentState(), "Shake");
  EXPECT_TRUE(g.OnlyOnce);
  // The way back takes time, so the position is compared half a second after the drop.
  RunTo(Now() + 0.5);
  EXPECT_TRUE(flower.activeSelf());
  EXPECT_NEAR(flower.localPosition().x, slot.x, 0.5f);
  EXPECT_NEAR(flower.localPosition().y, slot.y, 0.5f);
}

}  // namespace
}  // namespace pw::test
