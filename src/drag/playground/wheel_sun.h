#pragma once
// The playground's flower wheel: its angle (turned by its drag script within an arc) moves the
// sun between its low and high place and lights the sky; a chime at either end of the arc.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw::game {

class WheelSun : public Component {
 public:
  Ref<GameObject> sun;
  float lowY = -1, highY = 3;  // the sun's height at either end of the wheel's turn
  float arc = 90;              // degrees either side of upright that the wheel turns
  Color dusk{0.16f, 0.19f, 0.45f, 1}, day{0.53f, 0.81f, 0.98f, 1};  // the sky at either end
  std::string endClip;  // sounded at either end of the arc

  void Update() override;

 private:
  int lastEnd_ = 0;  // -1 or 1 once an end was reached, until the wheel leaves it
};

}  // namespace pw::game
