#pragma once
// One cast direction of a dragged object: a ray, box or circle sent out from the object (its
// centre, its collider's centre or the point where the direction leaves its collider) to find
// the targets along that direction. Built at each press, cast at every move and the release.
#include <span>
#include <vector>

#include "drag/fetchling_enums.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"

namespace Marrowfield::Fetchling {

class TargetCast {
 public:
  // A ray.
  TargetCast(pw::GameObject* source, pw::Vec2 offset, bool castLocalSpace, pw::Vec2 direction, float toDistance,
             int layerMask, Origin from, pw::Collider2D* collider, int maximumTargets, bool addFromDistance,
             float fromDistance);
  // A box of boxSize (world units) turned by boxAngle degrees.
  TargetCast(pw::GameObject* source, pw::Vec2 offset, bool castLocalSpace, pw::Vec2 direction, float toDistance,
             int layerMask, Origin from, pw::Collider2D* collider, int maximumTargets, bool addFromDistance,
             float fromDistance, pw::Vec2 boxSize, float boxAngle);
  // A circle of circleRadius (world units).
  TargetCast(pw::GameObject* source, pw::Vec2 offset, bool castLocalSpace, pw::Vec2 direction, float toDistance,
             int layerMask, Origin from, pw::Collider2D* collider, int maximumTargets, bool addFromDistance,
             float fromDistance, float circleRadius);

  // Casts from where the object is now, writing the hits nearest first into `hits`; the number
  // written. With `debug` the cast's line is drawn over this frame.
  int Cast(std::span<pw::RaycastHit2D> hits, bool debug);

  pw::Vec2 direction() const { return _direction; }
  pw::Vec2 origin() const { return _origin; }
  float toDistance() const { return _toDistance; }
  Shape shape() const { return _shape; }
  pw::Vec2 boxSize() const { return _boxSize; }
  float circleRadius() const { return _circleRadius; }
  float debugDistance() const { return _debugDistance; }

 private:
  pw::Vec2 EdgeOrigin();

  pw::GameObject* _source;
  pw::Vec2 _offset;
  pw::Vec2 _direction;  // in world orientation, not normalised
  float _toDistance;    // world units; +infinity when unbounded
  int _layerMask;
  Origin _from;
  pw::Collider2D* _collider;
  bool _addFromDistance;
  float _fromDistance;
  Shape _shape = Shape::Ray;
  pw::Vec2 _origin{};
  pw::Vec2 _boxSize{};
  float _boxAngle = 0;
  float _circleRadius = 0;
  pw::Vec2 _colliderCenter{};
  pw::Vec2 _castStart{};
  std::vector<pw::RaycastHit2D> _edgeHits;
  int _index = 0;
  pw::Vec2 _rayOrigin{}, _rayDirection{};  // the ray of the edge search, its direction of unit length
  float _debugDistance = 0;
};

}  // namespace Marrowfield::Fetchling
