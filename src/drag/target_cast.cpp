/*
 * Turns one stored direction into a physics query from wherever the object is at the moment of the
 * call. Cast picks the starting point, adds the optional distance along the direction, draws the
 * debug line if asked and runs the query of the chosen shape. Shape, sizes and direction are fixed
 * at construction; only the origin follows the object. A start at the collider's edge needs a
 * search of its own, which switches the object's collider on and leaves it off.
 */
#include "drag/target_cast.h"

#include <algorithm>
#include <cmath>

#include "drag/fetchling_errors.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"

namespace Marrowfield::Fetchling {

using pw::Vec2;

namespace {

// The direction turned by the object's rotation about z.
Vec2 Turned(const pw::GameObject& o, Vec2 d) {
  // The usual rotation matrix: at 90 degrees, up (0, 1) becomes left (-1, 0).
  float a = o.eulerAngles().z * pw::kDegToRad, c = std::cos(a), s = std::sin(a);
  return {c * d.x - s * d.y, s * d.x + c * d.y};
}

constexpr pw::Color kDebugYellow{1, 0.92156863f, 0.015686275f, 1};
// Length of the drawn line when the reach is infinite, since an infinite end point cannot be
// drawn.
constexpr float kDebugUnbounded = 9999;

}  // namespace

// A local direction is turned here, once, so an object that rotates later keeps casting along the
// old heading until its casts are rebuilt.
TargetCast::TargetCast(pw::GameObject* source, Vec2 offset, bool castLocalSpace, Vec2 direction, float toDistance,
                       int layerMask, Origin from, pw::Collider2D* collider, int maximumTargets, bool addFromDistance,
                       float fromDistance)
    : _source(source),
      _offset(offset),
      _direction(castLocalSpace ? Turned(*source, direction) : direction),
      _toDistance(toDistance),
      _layerMask(layerMask),
      _from(from),
      _collider(collider),
      _addFromDistance(addFromDistance),
      _fromDistance(fromDistance) {
  _edgeHits.reserve(static_cast<size_t>(std::max(maximumTargets, 0)));
}

TargetCast::TargetCast(pw::GameObject* source, Vec2 offset, bool castLocalSpace, Vec2 direction, float toDistance,
                       int layerMask, Origin from, pw::Collider2D* collider, int maximumTargets, bool addFromDistance,
                       float fromDistance, Vec2 boxSize, float boxAngle)
    : TargetCast(source, offset, castLocalSpace, direction, toDistance, layerMask, from, collider, maximumTargets,
                 addFromDistance, fromDistance) {
  // Set in the body because a delegating constructor cannot also initialise members; the ray
  // constructor leaves the shape at Ray.
  _shape = Shape::Box;
  _boxSize = boxSize;
  _boxAngle = boxAngle;
}

TargetCast::TargetCast(pw::GameObject* source, Vec2 offset, bool castLocalSpace, Vec2 direction, float toDistance,
                       int layerMask, Origin from, pw::Collider2D* collider, int maximumTargets, bool addFromDistance,
                       float fromDistance, float circleRadius)
    : TargetCast(source, offset, castLocalSpace, direction, toDistance, layerMask, from, collider, maximumTargets,
                 addFromDistance, fromDistance) {
  _shape = Shape::Circle;
  _circleRadius = circleRadius;
}

// The point where the direction leaves the object's own collider, found by a ray from outside
// back towards its centre; the offset alone when the ray meets no collider of the object.
Vec2 TargetCast::EdgeOrigin() {
  // The caller has the collider switched off for the cast pass, and the search ray could not hit
  // it that way.
  _collider->SetEnabled(true);
  _colliderCenter = _collider->gameObject().position().xy() + _collider->offset;
  _rayOrigin = _colliderCenter;
  _rayDirection = _direction.Normalized();
  Vec2 size = _collider->bounds().size();
  // Width plus height is longer than the half diagonal, so the start lies outside a collider
  // centred here: for bounds of 2 by 1 it is 3 away, with the corners at about 1.12.
  _castStart = _rayOrigin + _rayDirection * (size.x + size.y);
  Vec2 back = _colliderCenter - _castStart;
  _edgeHits = pw::Physics2D::RaycastAll(_castStart, back, back.Magnitude());
  Vec2 origin = _offset;
  // Other colliders may lie between the start and the object, so their hits are passed over until
  // the first one on the source itself.
  for (_index = 0; _index < static_cast<int>(_edgeHits.size()); ++_index) {
    const pw::RaycastHit2D& hit = _edgeHits[_index];
    if (&hit.collider->gameObject() == _source) {
      origin = _offset + hit.point;
      break;
    }
  }
  // Off again, or the cast that follows would report the dragged object.
  _collider->SetEnabled(false);
  return origin;
}

int TargetCast::Cast(std::span<pw::RaycastHit2D> hits, bool debug) {
  _origin = _offset;
  switch (_from) {
    case Origin::ObjectCenter: _origin = _source->position().xy() + _offset; break;
    case Origin::ColliderCenter: _origin = _collider->gameObject().position().xy() + _collider->offset + _offset; break;
    case Origin::ColliderEdge: _origin = EdgeOrigin(); break;
    default: Unsupported("Origin", _from);
  }
  Vec2 unit = _direction.Normalized();
  // The unit vector makes the distance exact for diagonals too, as (1, 1) is about 1.41 long. From
  // (2, 4) upwards, a distance of 0.5 starts the cast at (2, 4.5).
  if (_addFromDistance) _origin = _origin + unit * _fromDistance;
  if (debug) {
    _debugDistance = std::isinf(_toDistance) ? kDebugUnbounded : _toDistance;
    Vec2 end = _origin + unit * _debugDistance;
    pw::Debug::DrawLine({_origin.x, _origin.y, 0}, {end.x, end.y, 0}, kDebugYellow);
  }
  switch (_shape) {
    case Shape::Box: return pw::Physics2D::BoxCast(_origin, _boxSize, _boxAngle, _direction, hits, _toDistance, _layerMask);
    case Shape::Circle: return pw::Physics2D::CircleCast(_origin, _circleRadius, _direction, hits, _toDistance, _layerMask);
    case Shape::Ray: return pw::Physics2D::Raycast(_origin, _direction, hits, _toDistance, _layerMask);
  }
  Unsupported("Shape", _shape);
}

}  // namespace Marrowfield::Fetchling
