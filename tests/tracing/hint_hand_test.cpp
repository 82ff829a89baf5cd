// The tracing hint hand: it walks each stroke from its start to its end with its fingertip on
// the line, and stays wholly on the screen, at the foot of a big letter too.
#include <algorithm>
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

// Every letter of a word carries a hint hand; only the current letter's may ever show, whatever
// the child did before idling: nothing yet, a letter finished, a slip, with sound on or off.
TEST_F(HintHandTest, AtMostOneHintHandShowsInAWord) {
  enum class Before { Nothing, LetterDone, Slip };
  struct Case {
    const char* what;
    Before before;
    int sound;
  };
  const Case cases[] = {
      {"after the intro", Before::Nothing, 1},
      {"after a letter, sound on", Before::LetterDone, 1},
      {"after a letter, sound off", Before::LetterDone, 0},
      {"after a slip, sound on", Before::Slip, 1},
      {"after a slip, sound off", Before::Slip, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    prefs().SetInt("Hint", 1);
    prefs().SetInt("Sound", c.sound);
    StartTracing("words", 20);  // fish: its f's stem runs on from its arc
    CompoundShape* word = controller().compoundShape.get();
    ASSERT_NE(word, nullptr);
    ASSERT_GT(word->shapes.size(), 1u);
    if (c.before == Before::LetterDone) {
      for (size_t k = 0; k < word->shapes[0]->paths.size(); ++k) ASSERT_EQ(Play("trace\n"), 0) << playErrors;
      ASSERT_TRUE(word->shapes[0]->completed) << "the f is done after a trace per stroke";
    } else if (c.before == Before::Slip) {
      const Vec2 start = stroke(0).firstNumber->position().xy();
      PointerAt(start, true);
      PointerAt(start + Vec2{0, -6}, true);  // down off the shape
      PointerAt(start + Vec2{0, -6}, false);
      ASSERT_EQ(controller().counter, 1) << "the press began an attempt";
      ASSERT_FALSE(stroke(0).completed);
    }
    int most = 0, frames = 0;
    double mostAt = 0;
    bool anyShown = false;
    for (const double until = Now() + 6; Now() < until; engine->Tick()) {
      int shown = 0;
      for (const auto& letter : word->shapes) {
        GameObject* hand = letter->gameObject().Find("TracingHand");
        ASSERT_NE(hand, nullptr);
        auto* r = hand->GetComponent<SpriteRenderer>();
        if (hand->activeInHierarchy() && r->enabled() && r->color.a > 0) ++shown;
      }
      if (shown > most) mostAt = Now();
      most = std::max(most, shown);
      anyShown = anyShown || shown > 0;
      ++frames;
    }
    EXPECT_LE(most, 1) << most << " hint hands at once at " << mostAt << " s";
    EXPECT_TRUE(anyShown) << "no hint hand in " << frames << " idle frames";
  }
}

}  // namespace
}  // namespace pw::test
