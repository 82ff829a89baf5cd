#pragma once
// One stroke of a shape: its ink image (child tagged "Fill"), its start collider (child
// "Start") and its point markers (children tagged "Number" of the child "Numbers").
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {
class Image;
}

namespace pw::game {

class Shape;

namespace Quillory {

class Path : public Component {
 public:
  enum class ShapeType { Horizontal = 0, Vertical = 1 };
  enum class FillMethod { Radial = 0, Linear = 1, Point = 2 };

  bool flip = false;
  bool completed = false;
  FillMethod fillMethod = FillMethod::Radial;
  ShapeType type = ShapeType::Vertical;
  float offset = 90;
  float completeOffset = 0.85f;
  Ref<GameObject> firstNumber;
  Ref<GameObject> secondNumber;
  bool autoFill = false;
  bool quarterRestriction = true;
  float radialAngleOffset = 0;
  Ref<GameObject> StartCollider;
  Vec3 StartFirstPos{};
  Ref<Shape> shape;
  float LastValue = 0;
  bool tracedOne = false;
  // How far (world units) the finger may stray from the stroke's own line or ring while it
  // traces it; 0 sets no limit.
  float corridor = 0;

  void Awake() override;
  void Start() override;

  void SetNumbersStatus(bool status);
  void SetNumbersVisibility(bool visible);
  void EnableStartCollider();
  void DisableStartCollider();
  void AutoFill();
  void Reset();
  void Reset2();
  void Reset3();
  Routine AutoFillRoutine();
  Routine ReleaseRoutine();

  // The ink image, or null for a broken stroke object.
  Image* FillImage() const;
  // Whether a world point lies within `corridor` of the stroke (always, without a limit).
  bool WithinCorridor(Vec2 world) const;

 private:
  void FindStartCollider();
  void SetStartColliderEnabled(bool on);
};

}  // namespace Quillory
}  // namespace pw::game
