/*
 * Each frame the wheel's z angle becomes a fraction of its arc, which sets the sun's height, the
 * main camera's background and the sound at an end.
 */
#include "drag/playground/wheel_sun.h"

#include <algorithm>
#include <cmath>

#include "drag/playground/playground.h"
#include "platform/core/game_object.h"
#include "platform/ui/camera.h"

namespace pw::game {

PW_SCRIPT(WheelSun, sun, lowY, highY, arc, dusk, day, endClip)
PW_REQUIRED(WheelSun, sun, endClip)
PW_RANGE(WheelSun, arc, 1.f, 180.f)

void WheelSun::Update() {
  // The angle from upright, -180 to 180; turned anticlockwise (positive) the sun rises.
  float angle = std::remainder(gameObject().eulerAngles().z, 360.f);
  // With arc 90, an angle of 45 gives 135 / 180 = 0.75, so the sun stands at y = 2 between -1 and
  // 3.
  float t = std::clamp((angle + arc) / (2 * arc), 0.f, 1.f);
  Vec3 p = sun->localPosition();
  sun->SetLocalPosition({p.x, lowY + (highY - lowY) * t, p.z});
  if (Camera* camera = Camera::main()) camera->backgroundColor = Color::Lerp(dusk, day, t);
  int end = t >= 1 ? 1 : t <= 0 ? -1 : 0;
  // Resting at an end sounds once; the wheel must leave it to sound again.
  if (end != 0 && end != lastEnd_) PlayOnPlayground(endClip);
  lastEnd_ = end;
}

}  // namespace pw::game
