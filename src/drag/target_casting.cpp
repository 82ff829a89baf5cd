/*
 * Prepares the casts at the press and runs them during the drag. CastingSetup converts the
 * settings to world units and sizes the shape, and BuildCastList makes one TargetCast for each
 * enabled direction. CastForTargets then runs the finished list and passes its hits to AddTarget.
 * Settings changed after the press therefore have no effect on the casts until the next one, apart
 * from the debug lines, which are read at each pass.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "drag/fetchling_errors.h"
#include "drag/target.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/collider2d.h"

namespace Marrowfield::Fetchling {

using pw::Vec2;

void Target::CastingSetup() {
  Vec2 offset = OffsetCast ? GetWorldPosition(CastOffset, CastOffsetSpace).xy() : Vec2{};
  _toDistanceWorld = LimitDistance ? GetWorldPosition({TargetDistance, 0}, DistanceSpace).x
                                   : std::numeric_limits<float>::infinity();
  float fromDistance = AddFromDistance ? GetWorldPosition({CastFromDistance, 0}, FromDistanceSpace).x : 0;
  // Follows ByLayer alone, whether or not FilterTargets is on, so excluded layers are dropped by
  // the query itself.
  _targetLayerMask = ByLayer ? ValidLayers : pw::Physics2D::AllLayers;
  // Placeholder for shapes without a radius; BuildCastList reads it for circles only.
  float radius = -1;
  Vec2 boxSize{};
  if (CastShape != Shape::Ray) {
    _targetCasts.clear();  // a failed press casts nothing
    const pw::SpriteRenderer* renderer = gameObject().GetComponent<pw::SpriteRenderer>();
    if (!renderer) Fail("This GameObject needs a SpriteRenderer component to cast boxes or circles!");
    Vec2 drawn = renderer->bounds().size();
    switch (CastShape) {
      case Shape::Circle:
        // A normalized circle is scaled by BoxSize, not CircleRadius: a sprite drawn 2 by 1 with
        // BoxSize (1, 1) gives max(2, 1) / 2 = 1.
        radius = ShapeSizeType == Size::Fixed ? GetWorldPosition({CircleRadius, 0}, ShapeSpace).x
                                              : std::max(drawn.x * BoxSize.x, drawn.y * BoxSize.y) / 2;
        break;
      case Shape::Box:
        // For the same sprite, a normalized BoxSize of (0.5, 1) gives a box of 1 by 1.
        boxSize = ShapeSizeType == Size::Fixed ? GetWorldPosition(BoxSize, ShapeSpace).xy()
                                               : Vec2{drawn.x * BoxSize.x, drawn.y * BoxSize.y};
        break;
      default: Unsupported("Shape", CastShape);
    }
  }
  BuildCastList(offset, _toDistanceWorld, _targetLayerMask, CastFrom, fromDistance, radius, boxSize, BoxAngle);
}

void Target::BuildCastList(Vec2 offset, float distance, int layerMask, Origin from, float fromDistance,
                           float circleRadius, Vec2 boxSize, float boxAngle) {
  // Room for exactly the four cardinal and four diagonal directions, with no bounds check in take;
  // another fixed direction needs a larger array.
  Vec2 directions[8];
  int count = 0;
  auto take = [&](bool on, Vec2 d) {
    if (on) directions[count++] = d;
  };
  if (CastCardinal) {
    take(CastUp, {0, 1});
    take(CastDown, {0, -1});
    take(CastLeft, {-1, 0});
    take(CastRight, {1, 0});
  }
  if (CastDiagonal) {
    take(CastUpLeft, {-1, 1});
    take(CastUpRight, {1, 1});
    take(CastDownLeft, {-1, -1});
    take(CastDownRight, {1, -1});
  }
  _targetCasts.clear();
  auto build = [&](Vec2 d) {
    pw::GameObject* self = &gameObject();
    switch (CastShape) {
      case Shape::Box:
        _targetCasts.emplace_back(self, offset, CastLocalSpace, d, distance, layerMask, from, _collider, MaximumTargets,
                                  AddFromDistance, fromDistance, boxSize, boxAngle);
        break;
      case Shape::Circle:
        _targetCasts.emplace_back(self, offset, CastLocalSpace, d, distance, layerMask, from, _collider, MaximumTargets,
                                  AddFromDistance, fromDistance, circleRadius);
        break;
      case Shape::Ray:
        _targetCasts.emplace_back(self, offset, CastLocalSpace, d, distance, layerMask, from, _collider, MaximumTargets,
                                  AddFromDistance, fromDistance);
        break;
      default: Unsupported("Shape", CastShape);
    }
  };
  // The order is cardinal, diagonal, then custom, and it decides which targets enter the list
  // first. Four cardinals, one diagonal and two custom directions make seven casts.
  for (int i = 0; i < count; ++i) build(directions[i]);
  for (Vec2 d : CustomCasts) build(d);
}

void Target::CastForTargets() {
  // Saved before switching off, so a collider that was already disabled stays disabled afterwards.
  _colliderState = _collider->enabled();
  _collider->SetEnabled(false);  // no cast reports the dragged object itself
  // Enabled again however the pass ends (a full target list raises).
  struct Restore {
    pw::Collider2D* collider;
    bool state;
    ~Restore() { collider->SetEnabled(state); }
  } restore{_collider, _colliderState};
  // The view has the fixed size set by TargetStart, which caps the hits of a single cast.
  std::span<pw::RaycastHit2D> hits(_targetsHit);
  pw::Physics2D::QueryBurst burst;  // nothing moves between the casts of one pass
  for (_indexCast = 0; _indexCast < static_cast<int>(_targetCasts.size()); ++_indexCast) {
    _targetsCastingCount = _targetCasts[_indexCast].Cast(hits, DrawDebugLines);
    // Each cast overwrites the same buffer, so its hits are handed on before the next one runs. An
    // object hit from several directions is still listed once, because AddTarget skips duplicates.
    for (_indexTarget = 0; _indexTarget < _targetsCastingCount; ++_indexTarget)
      AddTarget(_targetsHit[_indexTarget].gameObject());
  }
}

}  // namespace Marrowfield::Fetchling
