#pragma once
// A 2D physics body. Dynamic bodies are simulated and write their position and rotation back to
// their object after each physics step; kinematic bodies follow their object's transform (and
// velocity or MovePosition when set); static bodies stay where their object is. Moving the
// object's transform from a script moves the body to it (and wakes it) at the next physics step
// or query. The colliders of the object and of its children (down to the next Rigidbody2D) are
// the body's shapes. A disabled Rigidbody2D acts like one that is not simulated.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {

struct BodyLink;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

class Rigidbody2D final : public Component {
 public:
  ~Rigidbody2D() override;

  // Settings; a change takes effect at the next physics step or query.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
  bool simulated = true;
  bool freezeRotation = false;

  // Motion: read back from the simulation after every physics step; a value written is
  // applied at the next.
  Vec2 velocity{};            // world units per second
  float angularVelocity = 0;  // degrees per second, counter-clockwise

  // Moves the body to a world position during the next physics step, through velocity, so a
  // kinematic body pushes dynamic ones on its way; a kinematic body ends the step exactly there,
  // a dynamic one as far as contacts and Box2D's limit of 2 units per step let it. No effect
  // while the body does not exist (Rigidbody2D disabled or its object inactive).
  void MovePosition(Vec2 position);
  // The body's world position (the object's while the body is not simulated).
  Vec2 position() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsState;
  BodyLink* link_ = nullptr;  // set while the body exists
};

}  // namespace pw
