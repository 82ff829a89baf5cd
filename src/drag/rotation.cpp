#include "drag/rotation.h"

#include <algorithm>
#include <cmath>

namespace Marrowfield::Fetchling {

using pw::Vec3;

namespace {

float Wrapped(float v) { return std::clamp(v - std::floor(v / 360) * 360, 0.f, 360.f); }

// Whether an angle lies in the arc from a to b, which wraps through 0 when b is not above a.
bool InArc(float angle, float a, float b) { return a < b ? a <= angle && angle <= b : angle >= a || angle <= b; }

}  // namespace

float Rotation::GetPointerRotation(float offset) const {
  // The z angle of the rotation that looks from the pointer to the object with world +z up.
  Vec3 d = gameObject().position() - _pointerPositionWorld;
  float z = std::atan2(d.Magnitude() * d.x, -d.z * d.y) / pw::kDegToRad;
  if (z < 0) z += 360;
  if (z >= 360) z -= 360;
  return z * DragSensitivity - offset;
}

void Rotation::RotationOnPress() {
  _rotationStart = GetPointerRotation(gameObject().eulerAngles().z);
  if (ClampRotation) {
    float range = Wrapped(RotationMaximum - RotationMinimum);
    _rotationClampOpposite = Wrapped(RotationMinimum + range / 2 + 180);
  }
}

void Rotation::RotationOnDrag() {
  _rotation = GetPointerRotation(_rotationStart);
  if (ClampRotation) {
    // The arc is tested with the angle in [0, 360): unwrapped, a turn past 180 one way would
    // pass for an angle inside an arc that wraps through 0.
    _rotation = Wrapped(_rotation);
    if (!InArc(_rotation, RotationMinimum, RotationMaximum))
      _rotation = InArc(_rotation, RotationMinimum, _rotationClampOpposite) ? RotationMaximum : RotationMinimum;
  }
  Vec3 euler = gameObject().eulerAngles();
  gameObject().SetEulerAngles({euler.x, euler.y, _rotation});
}

}  // namespace Marrowfield::Fetchling
