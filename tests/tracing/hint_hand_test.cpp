// The tracing hint hand: it walks each stroke from its start to its end with its fingertip on
// the line, and stays wholly on the screen, at the foot of a big letter too.
#include <string>

#include "platform/graphics/sprite_renderer.h"
#include "tracing_test.h"

namespace pw::test {
namespace {

class HintHandTest : public TracingTest {
 protected:
  GameObject& Hand() { return *shape().gameObject().Find("TracingHand"); }
  bool HandShows() {
    auto* r = Hand().GetComponent<SpriteRenderer>();
    return Hand().activeInHierarchy() && r->enabled() && r->color.a > 0;
  }
};

TEST_F(HintHandTest, TheHandWalksEachStrokeWhollyOnTheScreen) {
  struct Case {
    const char* catalogue;
    int index;
    HeadlessOptions screen;
    int lowest;  // the stroke nearest the bottom of the screen
  };
  const Case cases[] = {
      {"capitals", 0, {1920, 1080, 160}, 0},  // A: both legs end on the baseline
      {"capitals", 0, {2048, 1536, 264}, 0},
      {"smalls", 15, {1920, 1080, 160}, 0},   // p: its stem goes down to the lowest line of all
      {"smalls", 24, {2400, 1080, 400}, 1},   // y: its long stroke too
      {"numbers", 1, {1920, 1080, 160}, 0},   // 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.catalogue) + ":" + std::to_string(c.index) + " at " + std::to_string(c.screen.width));
    Restart(c.screen);
    prefs().SetInt("Hint", 1);
    StartTracing(c.catalogue, c.index);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const float bottom = camera->gameObject().position().y - camera->orthographicSize;
    const float top = camera->gameObject().position().y + camera->orthographicSize;
    const int strokes = static_cast<int>(shape().paths.size());
    bool lowestShown = false;
    for (int k = 0; k < strokes; ++k) {
      SCOPED_TRACE("stroke " + std::to_string(k));
      const Vec2 from = stroke(k).firstNumber->position().xy(), to = stroke(k).secondNumber->position().xy();
      // A stroke that the one before runs into is shown only after a slip: left out here.
      double until = Now() + 3;
      while (!HandShows() && Now() < until) engine->Tick();
      if (!HandShows()) {
        ASSERT_EQ(Play("trace\n"), 0) << playErrors;
        continue;
      }
      lowestShown = lowestShown || k == c.lowest;
      // A walk and its pause take 2.2 s, over and over: the fingertip passes both ends.
      float nearestStart = 1e9f, nearestEnd = 1e9f;
      int off = 0;
      for (until = Now() + 2.4; Now() < until; engine->Tick()) {
        if (!HandShows()) continue;
        const Bounds2D box = Hand().GetComponent<SpriteRenderer>()->bounds();
        if ((box.min.y < bottom || box.max.y > top) && ++off <= 2)
          ADD_FAILURE() << "the hand spans " << box.min.y << " to " << box.max.y << " of the view's " << bottom
                        << " to " << top << " at " << Now();
        const Vec2 tip = Hand().position().xy();
        nearestStart = std::min(nearestStart, Vec2::Distance(tip, from));
        nearestEnd = std::min(nearestEnd, Vec2::Distance(tip, to));
      }
      EXPECT_LT(nearestStart, 0.05f) << "the fingertip at the stroke's start";
      EXPECT_LT(nearestEnd, 0.05f) << "the fingertip at the stroke's end";
      ASSERT_EQ(Play("trace\n"), 0) << playErrors;
    }
    EXPECT_TRUE(lowestShown);
  }
}

}  // namespace
}  // namespace pw::test
