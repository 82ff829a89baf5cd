// The mascot in the tracing scene: it walks in as the scene opens (not in a word, which needs
// the whole width) and talks when a finished stroke is praised.
#include "app/menu.h"
#include "platform/animation/animator.h"
#include "tracing_test.h"

namespace pw::test {
namespace {

class TracingMascot : public TracingTest {
 protected:
  GameObject& Holder() { return Object("/Canvas/MascotWalk"); }
  Animator& Mascot() { return *Object("/Canvas/MascotWalk/Monkey/Mascot").GetComponent<Animator>(); }
};

TEST_F(TracingMascot, WalksInAndTalksWhenAStrokeIsPraised) {
  StartTracing("capitals", 1);  // B: three strokes
  RunTo(4);
  EXPECT_EQ(Holder().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(Object("/Canvas/MascotWalk/Monkey/Mascot").localEulerAngles(), (Vec3{0, -180, 0}));
  ASSERT_EQ(Play("trace 0.5\n"), 0) << playErrors;
  engine->Tick();
  EXPECT_EQ(Mascot().currentState(), "Talk");
}

TEST_F(TracingMascot, StaysAwayInAWord) {
  StartTracing("words", 0);
  ASSERT_EQ(Menu::LetterType, 2);
  RunTo(5);
  EXPECT_EQ(Holder().localPosition().x, -600);
  EXPECT_EQ(Object("/Canvas/Pencils").localPosition().y, -200);  // the scenery came all the same
}

}  // namespace
}  // namespace pw::test
