#pragma once
// The colours the tracing scripts share.
#include "platform/core/math.h"

namespace pw::game {

struct Colors {
  static constexpr Color greenColor{0, 1, 0, 1};
  static constexpr Color whiteColor{1, 1, 1, 1};
  static constexpr Color yellowColor{1, 235 / 255.f, 4 / 255.f, 1};
  static constexpr Color redColor{1, 0, 0, 1};
  static constexpr Color cyanColor{0, 1, 1, 1};
};

}  // namespace pw::game
