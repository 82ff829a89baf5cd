#pragma once
// The enumerations of the drag engine's settings. Scene data stores them by number, so the
// numbers never change.
namespace Marrowfield::Fetchling {

enum class Drag { Position = 0, Rotation = 1 };
enum class Space { Screen = 0, World = 1, Viewport = 2 };  // pixels, scene units, 0..1 of the view
enum class Lerp { Speed = 0, Time = 1 };
enum class Return { Snap = 0, Lerp = 1, Message = 2 };
enum class Origin { ObjectCenter = 0, ColliderCenter = 1, ColliderEdge = 2 };
enum class Shape { Box = 0, Circle = 1, Ray = 2 };
enum class Size { Normalized = 0, Fixed = 1 };
enum class Recipient { Target = 0, Self = 1, Both = 2 };
enum class ValueType {
  SelfObject = 0,
  AnimationCurve = 1,
  Bool = 2,
  Bounds = 3,
  Color = 4,
  Double = 5,
  Float = 6,
  Int = 7,
  Long = 8,
  Rect = 9,
  String = 10,
  Vector2 = 11,
  Vector3 = 12,
  Vector4 = 13,
};

}  // namespace Marrowfield::Fetchling
