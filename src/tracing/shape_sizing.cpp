/*
 * Chooses a size by topic, then letter type, then entry index, where the tablet flag changes only
 * numbers from index 20 up: index 57 gives 0.95 on a phone and 0.81 on a tablet.
 */
#include "tracing/shape_sizing.h"

namespace pw::game {

ShapeSizing SizingFor(int currentGame, int letterType, int index, bool tablet) {
  auto scaled = [](float shape, std::optional<float> panel = std::nullopt) {
    return ShapeSizing{false, shape, panel, true};
  };
  switch (currentGame) {
    case 0:  // numbers
      if (index < 20) return ShapeSizing{true, 1, std::nullopt, true};
      if (index == 100) return scaled(tablet ? 0.65f : 0.75f);
      return scaled(tablet ? 0.81f : 0.95f);
    case 2:  // letters
      if (letterType == 2) return scaled(1, 0.9f);
      if (letterType == 1) {
        if (index == 23 || index == 12) return scaled(1, 1.25f);
        if (index == 22) return scaled(1, 1.45f);
        return scaled(1, 2);
      }
      if (letterType == 0) return scaled(0.95f);
      break;
    case 3:  // words
      if (letterType == 2) return scaled(1, index == 16 ? 0.62f : 0.75f);
      if (letterType == 1) {
        if (index == 22) return scaled(1, 1.45f);
        if (index == 23) return scaled(1, 1.25f);
        return scaled(1, 2);
      }
      if (letterType == 0) return scaled(0.95f);
      break;
  }
  // Reached by a topic or letter type that has no case above; set stays false, so the result asks
  // for no change of scale.
  return {};
}

}  // namespace pw::game
