#include "quiz/counting/clouds.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace pw::game {

PW_SCRIPT(Clouds, StartPos, CheckPos, speed, ResetPos)

void Clouds::FixedUpdate() {
  GameObject& cloud = gameObject();
  // Along its own right axis: a tilted cloud drifts the way it points.
  const float radians = cloud.localEulerAngles().z * kDegToRad;
  Vec3 p = cloud.localPosition();
  p.x += speed * std::cos(radians);
  p.y += speed * std::sin(radians);
  cloud.SetLocalPosition(p);
  if (p.x > CheckPos) ResetPos();
}

void Clouds::ResetPos() { gameObject().SetLocalPosition({StartPos, 0, 0}); }

}  // namespace pw::game
