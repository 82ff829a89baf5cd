#pragma once
// The third layer of the drag engine: moving the object with the pointer, with a sensitivity,
// an offset, the grab offset and clamps.
#include "drag/target.h"

namespace Marrowfield::Fetchling {

class Position : public Target {
 public:
  float DragSensitivity = 1;  // factor on the pointer's world position (and on its angle when turning)
  bool CenterOnPointer = true;
  bool OffsetPosition = false;
  pw::Vec2 PositionOffset{};
  Space PositionOffsetSpace = Space::World;
  bool ClampPosition = false;
  pw::Vec2 PositionMinimum{};
  pw::Vec2 PositionMaximum{};
  Space ClampSpace = Space::World;
  bool UseTargets = true;

  template <class T>
  static void Declare(pw::TypeBuilder<T>& t);

 protected:
  void PositionOnPress();
  void PositionOnDrag();
  void PositionOnRelease();

  float _positionX = 0, _positionY = 0, _positionZ = 0;
  pw::Vec2 _positionOffset{};
  pw::Vec2 _positionClampMin{}, _positionClampMax{};
  pw::Vec2 _pointerOffset{};
};

template <class T>
void Position::Declare(pw::TypeBuilder<T>& t) {
  Target::Declare(t);
  PW_FOR_EACH(PW_BIND_MEMBER, Position, DragSensitivity, CenterOnPointer, OffsetPosition, PositionOffset,
              PositionOffsetSpace, ClampPosition, PositionMinimum, PositionMaximum, ClampSpace, UseTargets)
}

}  // namespace Marrowfield::Fetchling
