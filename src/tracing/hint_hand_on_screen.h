#pragma once
// Keeps the tracing hint hand wholly on the screen. The hand's picture hangs from its fingertip,
// which the animator puts on the stroke; where the hand's body would leave the bottom of the
// view (at the foot of a big letter), the hand is turned upside down about its fingertip, so
// that it points down at the stroke from above.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {
struct Sprite;
}

namespace pw::game {

class HintHandOnScreen : public Component {
 public:
  // Where the fingertip is in the hand picture ("shape:hand"), as a pivot (0..1, from the
  // bottom left).
  static constexpr Vec2 kFingertip{0.39f, 0.958f};
  static constexpr float kEdgeMargin = 0.25f;  // of the hand's height: it turns this near the edge
  // The hand picture of that size, its pivot at the fingertip; kept by the engine.
  static const Sprite* Picture(int pixels);

  void LateUpdate() override;
};

}  // namespace pw::game
