#pragma once
// The base of every component and scene script: the callbacks the engine makes, and the
// script-side services (timed routines, delayed calls by name).
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace pw {

class GameObject;
class Collider2D;
struct Collision2D;
struct PointerEvent;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  // The reflected type (set when the component is created through the type registry).
  const TypeInfo& type() const { return *type_; }
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer on this object's 2D collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseOver() {}

  // Pointer on this UI element. A component that handles these returns true here, so that a
  // press on a child element travels up to it.
  virtual bool ReceivesPointer() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  // Contacts of this object's colliders.
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}

  // Timed routines. A started routine runs at once up to its first wait.
  RoutineHandle StartRoutine(std::string_view operation, Value arg = {});
  RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
  void StopRoutine(std::string_view operation);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // A delayed call inside one script: runs `call` after `delaySeconds` (at the earliest in the
  // next frame), as a routine of this component, so it ends with it; StopRoutine(handle)
  // cancels it. Scene data and animation events schedule by name instead (below).
  RoutineHandle Invoke(std::function<void()> call, float delaySeconds);

  // Delayed calls of an operation by name.
  void Invoke(std::string_view operation, float delaySeconds);
  void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // Calls a reflected operation of this component by name; false when it has none.
  bool Call(std::string_view operation, const Value& arg = {});

 private:
  friend class GameObject;
  friend class Engine;
  friend class TypeRegistry;
  friend class UpdateLists;
  friend class RoutineScheduler;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;       // OnEnable has run and OnDisable has not (in the engine's lists)
  int updateSlots_[3]{-1, -1, -1};  // indices in the engine's update lists, by phase
  // Where RoutineScheduler lists this component's routines and delayed calls (-1: it has none).
  int routineList_ = -1;
  int invokeList_ = -1;
};

}  // namespace pw
