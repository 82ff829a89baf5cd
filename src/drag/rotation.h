#pragma once
// The fourth layer of the drag engine: turning the object about z with the pointer's angle
// around it, optionally kept inside an arc that may wrap through 0.
#include "drag/position.h"

namespace Marrowfield::Fetchling {

class Rotation : public Position {
 public:
  bool ClampRotation = false;
  float RotationMinimum = 0;  // degrees
  float RotationMaximum = 0;  // degrees; below the minimum, the arc wraps through 0

  template <class T>
  static void Declare(pw::TypeBuilder<T>& t);

 protected:
  void RotationOnPress();
  void RotationOnDrag();
  // The pointer's angle around the object (0 above, 90 to the left, ...) times the
  // sensitivity, less `offset`.
  float GetPointerRotation(float offset) const;

  float _rotation = 0;
  float _rotationStart = 0;
  float _rotationClampOpposite = 0;
};

template <class T>
void Rotation::Declare(pw::TypeBuilder<T>& t) {
  Position::Declare(t);
  PW_FOR_EACH(PW_BIND_MEMBER, Rotation, ClampRotation, RotationMinimum, RotationMaximum)
}

}  // namespace Marrowfield::Fetchling
