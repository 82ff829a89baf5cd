#pragma once
// Tweens: moves, scales, rotations and value tweens of scene objects over a duration with an
// easing curve, advanced every frame. An object's tweens end with it and can be cancelled.
//   Tween::MoveLocal(obj, {0, 409, 0}, 1.f).SetEase(Ease::EaseInOutElastic);
// A tween reads its start value when it starts (after its delay), lands exactly on its target
// at the end and then calls its completion once. Tweens of one property of one object do not
// cancel each other: all run, the last applied wins. A tween of 0 seconds lands at the next
// Advance. A tween whose object is destroyed is dropped without its completion. A callback
// that throws is logged and the other tweens go on. Tweens started from a callback run from
// the next frame.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/math.h"

namespace pw {

class GameObject;

enum class Ease { Linear = 0, EaseInOutElastic = 1, EaseInOutBounce = 2, EaseOutQuad = 3, EaseInOutSine = 4 };

// The eased fraction at t in [0, 1].
float Evaluate(Ease ease, float t);

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::uint64_t id) : id_(id) {}
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetOnComplete(std::function<void()> onComplete);
  // Called every frame after the tween applied: value tweens pass their value, the others
  // their eased progress (0 to 1).
  TweenHandle& SetOnUpdate(std::function<void(float)> onUpdate);
  bool alive() const;  // not finished nor cancelled
  void Cancel();       // without calling the completion
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

// The object of a move, scale, rotation or alpha tween must exist (MissingReference).
struct Tween {
  static TweenHandle MoveLocal(GameObject* object, Vec3 to, float seconds);
  static TweenHandle MoveLocalX(GameObject* object, float x, float seconds);
  static TweenHandle MoveLocalY(GameObject* object, float y, float seconds);
  static TweenHandle Move(GameObject* object, Vec3 worldTo, float seconds);
  static TweenHandle Scale(GameObject* object, Vec3 to, float seconds);
  static TweenHandle RotateLocal(GameObject* object, Vec3 eulerTo, float seconds);
  // A float from `from` to `to`, handed to onUpdate every frame (fill amounts, alphas, ...).
  // It ends with its owner; with no owner it belongs to no object.
  static TweenHandle Value(GameObject* owner, float from, float to, float seconds,
                           std::function<void(float)> onUpdate);
  // The alpha of the object's Image, Text or SpriteRenderer colour.
  static TweenHandle Alpha(GameObject* object, float to, float seconds);
  // Cancels every tween of the object, without their completions.
  static void Cancel(GameObject* object);
  static bool IsTweening(GameObject* object);
};

// The engine advances its tween system once per frame, after routines; Clear is for shutdown.
class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  void Advance(float deltaSeconds);
  void Clear();
  size_t count() const;  // tweens not yet finished nor cancelled
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace pw
