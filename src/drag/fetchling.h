#pragma once
// The drag engine's scene script, placed on every object a child can pick up and move (or
// turn): the last layer of Message, Target, Position and Rotation, with the mode switch, the
// drag threshold and the platform's events. The rest of the scene hears from it only through
// messages sent by method name.
#include "drag/rotation.h"

namespace Marrowfield::Fetchling {

class Fetchling final : public Rotation {
 public:
  static void Reflect(pw::TypeBuilder<Fetchling>& t);

  Drag DragType = Drag::Position;
  bool UseDragThreshold = true;
  float DragThreshold = 20;  // per axis, in ThresholdSpace units
  Space ThresholdSpace = Space::Screen;

  bool isReturning() const { return _isReturning; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(pw::Collider2D* other) override;
  void OnTriggerStay2D(pw::Collider2D* other) override;
  void OnCollisionEnter2D(const pw::Collision2D& collision) override;
  void OnCollisionStay2D(const pw::Collision2D& collision) override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 private:
  pw::Vec2 GetPointerThreshold() const;
  bool PassedDragThreshold();
  bool Moves() const { return DragType == Drag::Position; }
  bool Ready() const { return _collider && _physicsBody; }
  // Contacts make targets only while the object is held.
  bool HearsContacts() const { return Ready() && Moves() && UseTargets && _pressed; }

  bool _thresholdPassed = false;
  pw::Vec2 _pointerThreshold{};
  pw::Vec2 _pointerThresholdStart{};
  bool _hasRunPhysics = false;
  bool _hasRunDrag = true;
  bool _pressed = false;
};

}  // namespace Marrowfield::Fetchling
