#pragma once
// A shape of the playground as the child carries it: held still and upright while dragged,
// falling by physics when dropped anywhere but in its hole, resting in the hole once placed.
// It sits beside the shape's drag script (Fetchling), whose messages it answers.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw::game {

class ShapeCarry : public Component {
 public:
  void OnMouseDown() override;
  // Dropped on no target: the drag script's message with the place where the drag began.
  void OnDropNoTarget(Vec3 start);
  // Dropped on a hole that refused it: it falls, unless another hole takes it in this frame.
  void Refuse();
  // Taken by a hole: it moves into it and can no longer be dragged.
  void Settle(Vec3 holePosition);
  // Falls from where it is, starting at a velocity (world units per second).
  void Fall(Vec2 velocity);

  bool settled() const { return settled_; }

 private:
  void SetDraggable(bool on);
  bool settled_ = false;
};

}  // namespace pw::game
