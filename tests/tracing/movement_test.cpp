// Only the right movement traces a stroke: a finger on another stroke's path, across the middle
// of a circle or beside the stroke completes nothing, and the continuous motions of the
// handwriting model (down, back up the stem and over; round and down) complete their strokes
// without lifting.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/sprite_renderer.h"
#include "tracing/stroke_geometry.h"
#include "tracing_test.h"

namespace pw::test {
namespace {

// Walks a stroke from its end back to its start: the points stay on the same line and only the
// direction differs.
std::vector<Vec2> Reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

// The points arrive as a copy, so the caller's route keeps its place. One offset for the whole
// route keeps its shape and length.
std::vector<Vec2> Shifted(std::vector<Vec2> v, Vec2 by) {
  for (Vec2& p : v) p = p + by;
  return v;
}

// Drag leaves the finger down and does not record where it stopped. A test that calls Drag itself
// therefore sets lastPointer_ to the route's end before Lift; TraceWithoutLifting does this on its
// own.
class MovementTest : public TracingTest {
 public:
  using TracingTest::stroke;  // for the routes of the cases

 protected:
  // The finger pressed at the route's first point and moved along it in small steps, held down.
  void Drag(const std::vector<Vec2>& route) {
    // The route must hold at least one point.
    PointerAt(route.front(), true);
    for (size_t i = 1; i < route.size(); ++i) {
      Vec2 d = route[i] - route[i - 1];
      // Steps are at most 0.08 world units: a segment of length 1 gives ceil(12.5) = 13 steps of
      // about 0.077. Two equal points give 0, raised to 1 so that the division below stays valid.
      int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(Vec2::Dot(d, d)) / 0.08f)));
      // The last k equals steps, so the segment ends exactly on route[i]. A frame runs for each
      // step, so a longer route also takes more game time.
      for (int k = 1; k <= steps; ++k) PointerAt(route[i - 1] + d * (static_cast<float>(k) / steps), true);
    }
  }
  void Lift() { PointerAt(lastPointer_, false); }
  // Strokes one after another in a single press, then lifted.
  void TraceWithoutLifting(const std::vector<int>& strokes) {
    // Joining the parts into one route makes Drag cross any gap between two strokes in small steps
    // too, with the finger still down.
    std::vector<Vec2> route;
    for (int i : strokes) {
      std::vector<Vec2> part = StrokeRoute(stroke(i));
      route.insert(route.end(), part.begin(), part.end());
    }
    Drag(route);
    lastPointer_ = route.back();
    Lift();
  }

  // In world units, like the routes.
  Vec2 lastPointer_{};
};

// The route is a function because stroke positions exist only once the case's entry is loaded. It
// is called after StartTracing and after the strokes in tracedFirst.
struct WrongMovement {
  const char* name;
  const char* catalogue;
  int index;
  std::vector<int> tracedFirst;  // strokes traced rightly before, one press each
  std::function<std::vector<Vec2>(MovementTest&)> route;
  int stroke;  // the stroke that must stay unfinished
};

TEST_F(MovementTest, AWrongMovementCompletesNothing) {
  auto start = [](MovementTest& t, int i) { return StrokeRoute(t.stroke(i)).front(); };
  const WrongMovement cases[] = {
      {"A: from the apex down the right leg instead of the left", "capitals", 0, {},
       [](MovementTest& t) { return StrokeRoute(t.stroke(1)); }, 0},
      {"V: the upstroke back up the first diagonal", "capitals", 21, {0},
       [](MovementTest& t) { return Reversed(StrokeRoute(t.stroke(0))); }, 1},
      {"N: the last upstroke back up the diagonal", "capitals", 13, {0, 1},
       [](MovementTest& t) { return Reversed(StrokeRoute(t.stroke(1))); }, 2},
      {"o: a small scribble at the centre", "smalls", 14, {},
       [start](MovementTest& t) {
         Vec2 centre = t.stroke(0).gameObject().position().xy();
         // The press begins on the true start dot, so what is tested is the movement after it and
         // not a missed start.
         std::vector<Vec2> route{start(t, 0)};
         // Steps of 10 degrees, 36 to a turn, make five turns of radius 0.25. k = 0 is above the
         // centre and k = 9 to its left, so the scribble runs counterclockwise.
         for (int k = 0; k <= 5 * 36; ++k) {
           float a = static_cast<float>(k) * 10 * kDegToRad;
           route.push_back(centre + Vec2{-std::sin(a), std::cos(a)} * 0.25f);
         }
         return route;
       },
       0},
      {"L: the stem traced beside its corridor", "capitals", 11, {},
       [start](MovementTest& t) {
         // The whole stem moves 1.3 units to the right. The true start is then put in front, so
         // the finger touches down correctly and strays afterwards.
         std::vector<Vec2> route = Shifted(StrokeRoute(t.stroke(0)), {1.3f, 0});
         route.insert(route.begin(), start(t, 0));
         return route;
       },
       0},
  };
  for (const WrongMovement& c : cases) {
    SCOPED_TRACE(c.name);
    StartTracing(c.catalogue, c.index);
    for (int i : c.tracedFirst) TraceWithoutLifting({i});
    // Shows that the strokes before were accepted. For V, stroke 0 is traced first, so the current
    // index must be 1; otherwise the checks below would look at a stroke that was not yet due.
    ASSERT_EQ(shape().GetCurrentPathIndex(), c.stroke);
    std::vector<Vec2> route = c.route(*this);
    Drag(route);
    // Checked with the finger still down, before the release can change anything.
    EXPECT_FALSE(stroke(c.stroke).completed);
    EXPECT_EQ(shape().GetCurrentPathIndex(), c.stroke);
    lastPointer_ = route.back();
    Lift();
  }
}

// {{0}, {1, 2}} means two presses: stroke 0 alone, then strokes 1 and 2 in one go.
struct Motion {
  const char* name;
  const char* catalogue;
  int index;
  std::vector<std::vector<int>> presses;  // the strokes traced in each press
};

TEST_F(MovementTest, TheModelsContinuousMotionsCompleteTheirStrokes) {
  const Motion cases[] = {
      {"n: down, back up the stem, over and down", "smalls", 13, {{0, 1, 2, 3}}},
      {"m: down, up, over, down, up, over, down", "smalls", 12, {{0, 1, 2, 3, 4, 5, 6}}},
      {"b: down, up, round", "smalls", 1, {{0, 1, 2}}},
      {"a: round, up, down", "smalls", 0, {{0, 1, 2}}},
      {"u: down, round, up, down", "smalls", 20, {{0, 1, 2, 3}}},
      {"9: the loop, then the line without lifting", "numbers", 9, {{0, 1}}},
      {"8: three curves in one", "numbers", 8, {{0, 1, 2}}},
      {"T: the stem, then the bar", "capitals", 19, {{0}, {1}}},
      {"R: the stem, then the bump into the leg", "capitals", 17, {{0}, {1, 2}}},
      {"K: the stem, then in to the stem and out", "capitals", 10, {{0}, {1, 2}}},
  };
  for (const Motion& c : cases) {
    SCOPED_TRACE(c.name);
    StartTracing(c.catalogue, c.index);
    // Comes after loading, so that tracing starts without values stored by an earlier case.
    prefs().DeleteAll();
    for (const std::vector<int>& press : c.presses) TraceWithoutLifting(press);
    EXPECT_TRUE(shape().completed);
    // n has four strokes in one press and must count 1; R has three strokes in two presses and
    // must count 2.
    EXPECT_EQ(controller().counter, static_cast<int>(c.presses.size())) << "each press is one attempt";
    EXPECT_TRUE(Logged("3 Star")) << "the model's motion earns every star";
    // Empties the log, so that this case's "3 Star" cannot satisfy the next case's check.
    Debug::Clear();
  }
}

TEST_F(MovementTest, AfterASlipTheStartDotTheCursorAndTheHintHandComeBack) {
  prefs().SetInt("Hint", 1);
  StartTracing("capitals", 0);  // A
  // The finger stays down through the checks that follow: the dots and the cursor must return at
  // the slip, without waiting for the lift.
  Drag(StrokeRoute(stroke(1)));  // down the wrong leg
  ASSERT_FALSE(stroke(0).completed);
  EXPECT_TRUE(stroke(0).firstNumber->activeSelf()) << "the start dot is back";
  EXPECT_TRUE(stroke(0).secondNumber->activeSelf());
  Vec2 hand = controller().hand->position().xy(), dot = stroke(0).firstNumber->position().xy();
  EXPECT_NEAR(hand.x, dot.x, 1e-3);
  EXPECT_NEAR(hand.y, dot.y, 1e-3) << "the cursor waits at the start";
  lastPointer_ = StrokeRoute(stroke(1)).back();
  Lift();
  // RunTo takes a point in time, not a duration, hence the added Now().
  RunTo(Now() + 0.6);
  auto* hint = shape().gameObject().GetChild(0)->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(hint->enabled()) << "the hint hand shows the stroke again";
}

// The images of a shape in the order they are drawn.
void DrawOrder(const GameObject& o, std::vector<const GameObject*>& out) {
  // An inactive object hides its whole subtree, so its children are skipped with it.
  if (!o.activeSelf()) return;
  // A parent comes before its children and siblings follow in index order, so a later place in the
  // list means drawn on top. Objects without an image are left out, but their children are still
  // visited.
  if (o.GetComponent<Image>()) out.push_back(&o);
  for (int i = 0; i < o.childCount(); ++i) DrawOrder(*o.GetChild(i), out);
}

TEST_F(MovementTest, TheCurrentStrokesDotsAreDrawnAboveEverythingAndInkAboveTracks) {
  struct Case {
    const char* catalogue;
    int index;
    int traced;  // strokes traced before looking
  };
  for (Case c : {Case{"capitals", 0, 0}, Case{"capitals", 0, 1}, Case{"capitals", 14, 0}, Case{"capitals", 13, 2},
                 Case{"smalls", 1, 1}}) {
    SCOPED_TRACE(std::string(c.catalogue) + " " + std::to_string(c.index) + " after " + std::to_string(c.traced));
    StartTracing(c.catalogue, c.index);
    for (int i = 0; i < c.traced; ++i) TraceWithoutLifting({i});
    std::vector<const GameObject*> order;
    DrawOrder(shape().gameObject(), order);
    // Gives the place in the drawing order. An image that is not drawn gets order.size(), one past
    // the last place, so a hidden start dot fails the check below.
    auto at = [&](const GameObject* o) { return std::find(order.begin(), order.end(), o) - order.begin(); };
    // Strokes count from 0: after two traced strokes, 0 and 1 are done and 2 is current.
    const Quillory::Path& current = stroke(c.traced);
    EXPECT_EQ(at(current.firstNumber.get()), static_cast<long>(order.size()) - 1)
        << "the start dot is drawn last";
    for (int i = 0; i < c.traced; ++i)
      for (const GameObject* o : order) {
        // Tracks of all strokes are compared, so a later stroke's track may not cover earlier ink
        // either.
        if (o->name.starts_with("Track-")) {
          EXPECT_LT(at(o), at(&stroke(i).FillImage()->gameObject())) << o->name << " over finished ink";
        }
      }
  }
}

TEST_F(MovementTest, TheArrowPointsWhereTheNextTouchBeginsAndGoesWhenTheShapeIsDone) {
  StartTracing("words", 3);  // bus
  auto arrowOver = [&](const Shape& letter) {
    const GameObject& marker = *letter.gameObject().GetChild(1);
    Vec2 arrow = marker.position().xy();
    Vec2 dot = letter.paths[static_cast<size_t>(letter.GetCurrentPathIndex())]->firstNumber->position().xy();
    // sizeDelta is in the marker's own units; the lossy scale turns it into world units, to match
    // the distance.
    float height = marker.GetComponent<RectTransform>()->sizeDelta.y * marker.lossyScale().y;
    Vec2 toDot = dot - arrow;
    float distance = std::sqrt(Vec2::Dot(toDot, toDot));
    EXPECT_NEAR(distance, Shape::kMarkerRise * height, 1e-3);
    float turn = marker.eulerAngles().z * kDegToRad;
    // A turn of 0 gives (0, -1), straight down; 90 degrees gives (1, 0), to the right.
    Vec2 pointing{std::sin(turn), -std::cos(turn)};  // the arrow's tip, down when not turned
    // The dot product of two unit vectors is the cosine of the angle between them; 0.999 still
    // allows about 2.5 degrees.
    EXPECT_NEAR(Vec2::Dot(pointing, toDot) / distance, 1, 1e-3) << "it points at the dot";
  };
  arrowOver(shape());
  PointerAt(StrokeRoute(stroke(0)).front(), true);
  Drag(StrokeRoute(stroke(0)));
  EXPECT_FALSE(shape().gameObject().GetChild(1)->activeSelf()) << "the finger runs on up the stem: no arrow";
  lastPointer_ = StrokeRoute(stroke(0)).back();
  Lift();
  TraceWithoutLifting({1, 2});
  // Finishing the b makes the controller's shape the next letter, so shape() now means the u.
  ASSERT_EQ(shape().gameObject().name, "u-Lower");
  arrowOver(shape());
  StartTracing("capitals", 11);  // L
  ASSERT_EQ(Play("trace-shape 0.4\n"), 0) << playErrors;
  EXPECT_FALSE(shape().gameObject().GetChild(1)->activeSelf());
}

}  // namespace
}  // namespace pw::test
