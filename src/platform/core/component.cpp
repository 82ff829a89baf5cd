/*
 * Turns changes of a component's enabled flag into engine activation calls, and files its timed
 * work under it with the engine's RoutineScheduler. StartRoutine and Call resolve a name through
 * the reflected type, while the by-name Invoke hands the name on unresolved. Scheduling needs a
 * running engine, since Engine::Get throws without one; the destructor and SetEnabled test for it
 * first.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace pw {

Component::~Component() {
  // Its routines and delayed calls end with it (an engine's end has dropped them all already).
  if ((routineList_ >= 0 || invokeList_ >= 0) && Engine::Exists()) Engine::Get().routines().OwnerGone(*this);
}

const std::string& Component::name() const { return owner_->name; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object only the flag changes; OnComponentActivated reads it once the object
  // becomes active.
  if (!owner_ || !owner_->activeInHierarchy() || !Engine::Exists()) return;
  if (on)
    Engine::Get().OnComponentActivated(*this);
  else
    Engine::Get().OnComponentDeactivated(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(std::string_view operation, Value arg) {
  const RoutineInfo* r = type_ ? type_->FindRoutine(operation) : nullptr;
  if (!r) {
    Debug::LogError("no routine " + std::string(operation) + " on " + (type_ ? type_->name : "component"));
    return 0;
  }
  return StartRoutine(r->start(*this, arg), operation);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
  Engine& e = Engine::Get();
  return e.routines().Start(*this, std::move(routine), std::string(name), e.time(), e.frameCount());
}

void Component::StopRoutine(std::string_view operation) { Engine::Get().routines().Stop(*this, operation); }
void Component::StopRoutine(RoutineHandle handle) { Engine::Get().routines().Stop(handle); }
void Component::StopAllRoutines() { Engine::Get().routines().StopAll(*this); }

void Component::Invoke(std::string_view operation, float delaySeconds) {
  Engine& e = Engine::Get();
  // The scheduler takes an absolute due time: at time 10 a delay of 0.5 gives 10.5. The final 0
  // means no repeat.
  e.routines().Invoke(*this, std::string(operation), e.time() + delaySeconds, 0);
}

namespace {
// Parameters are taken by value, so the coroutine frame keeps the callable alive across the wait.
Routine CallAfter(std::function<void()> call, double seconds) {
  // A zero or negative delay still waits for the next frame, so the call never runs inside Invoke
  // itself.
  if (seconds > 0)
    co_await Wait(seconds);
  else
    co_await NextFrame();
  call();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> call, float delaySeconds) {
  return StartRoutine(CallAfter(std::move(call), delaySeconds), "delayed call");
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
  Engine& e = Engine::Get();
  e.routines().Invoke(*this, std::string(operation), e.time() + delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() { Engine::Get().routines().CancelInvoke(*this, {}); }
void Component::CancelInvoke(std::string_view operation) { Engine::Get().routines().CancelInvoke(*this, operation); }
bool Component::IsInvoking(std::string_view operation) const {
  return Engine::Get().routines().IsInvoking(*this, operation);
}

bool Component::Call(std::string_view operation, const Value& arg) {
  if (!type_) return false;
  // A plain operation wins over a routine of the same name.
  if (const OperationInfo* op = type_->FindOperation(operation)) {
    op->call(*this, arg);
    return true;
  }
  if (type_->FindRoutine(operation)) {
    StartRoutine(operation, arg);
    // True here means the routine was found and handed to StartRoutine, not that it has finished.
    return true;
  }
  return false;
}

}  // namespace pw
