/*
 * Moves the object with the pointer over one press, drag and release. The press fixes the grab
 * offset, the extra offset and the limits in world units; each drag step combines them with the
 * pointer, and the release hands over to the target layer before restoring depth.
 */
#include "drag/position.h"

namespace Marrowfield::Fetchling {

using pw::Vec2;
using pw::Vec3;

namespace {
// Below the minimum gives the minimum, else above the maximum gives the maximum.
float Clamped(float v, float min, float max) { return v < min ? min : v > max ? max : v; }
}  // namespace

void Position::PositionOnPress() {
  Vec3 object = gameObject().position();
  if (!CenterOnPointer) _pointerOffset = object.xy() - _pointerPositionWorld.xy();
  if (OffsetPosition) _positionOffset = GetWorldPosition(PositionOffset, PositionOffsetSpace).xy();
  // Converted once per press, so screen or viewport limits keep their world place if the camera
  // moves during the drag.
  if (ClampPosition) {
    _positionClampMin = GetWorldPosition(PositionMinimum, ClampSpace).xy();
    _positionClampMax = GetWorldPosition(PositionMaximum, ClampSpace).xy();
  }
  if (!UseCurrentZ) _positionZStart = object.z;
  if (UseTargets) TargetOnPress();
}

void Position::PositionOnDrag() {
  float x = _pointerPositionWorld.x * DragSensitivity;
  float y = _pointerPositionWorld.y * DragSensitivity;
  if (OffsetPosition) {
    x += _positionOffset.x;
    y += _positionOffset.y;
  }
  if (!CenterOnPointer) {
    x += _pointerOffset.x;
    y += _pointerOffset.y;
  }
  // Clamping comes last so that no offset can push past a limit: pointer 3, sensitivity 2 and
  // offset 1 give 7, which a maximum of 5 cuts to 5.
  if (ClampPosition) {
    x = Clamped(x, _positionClampMin.x, _positionClampMax.x);
    y = Clamped(y, _positionClampMin.y, _positionClampMax.y);
  }
  float z = UseCurrentZ ? gameObject().position().z : DragPositionZ;
  _positionX = x;
  _positionY = y;
  _positionZ = z;
  gameObject().SetPosition({x, y, z});
  if (UseTargets) TargetOnDrag();
}

void Position::PositionOnRelease() {
  // Runs before z is restored, so a lerped return starts from the drag depth.
  if (UseTargets) TargetOnRelease();
  if (!UseCurrentZ) {
    Vec3 p = gameObject().position();
    gameObject().SetPosition({p.x, p.y, _positionZStart});
  }
}

}  // namespace Marrowfield::Fetchling
