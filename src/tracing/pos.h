#pragma once
// A stroke's direction guard: switches colliders as a radial fill passes its thresholds (so the
// finger cannot travel back along the arc) and opens the segments of a segmented straight
// stroke one after another.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class Image;
}

namespace pw::game {

class Pos : public Component {
 public:
  // Optional, every reference: each is switched only when set.
  bool radial = true;
  bool Linear = false;
  bool Point = false;
  Ref<GameObject> RightSide;
  Ref<GameObject> LeftSide;
  Ref<GameObject> LeftSide2;
  Ref<Image> RadialOnOffFill;
  float x = 0;
  float y = 0;
  bool OnOff = false;
  std::vector<Ref<Image>> LinearFill;
  std::vector<Ref<GameObject>> LinearCollider;
  int counter = 0;

  void LateUpdate() override;
  void ResetLinear();
};

}  // namespace pw::game
