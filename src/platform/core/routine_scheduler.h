#pragma once
// Runs the timed routines and delayed calls of every script between frames.
#include <coroutine>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pw {

class Component;

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  // Runs the routine at once up to its first wait; returns 0 when it finished already.
  // `now` and `frame` are the engine's time and frame count.
  RoutineHandle Start(Component& owner, Routine routine, std::string name, double now, int frame);
  void Stop(RoutineHandle handle);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);

  // Calls the named operation at `at`, then every `repeat` seconds when repeat > 0.
  void Invoke(Component& owner, std::string operation, double at, double repeat);
  void CancelInvoke(const Component& owner, std::string_view operation);  // empty: all
  bool IsInvoking(const Component& owner, std::string_view operation) const;

  // Resumes the routines whose wait is over, then makes the delayed calls that are due.
  void Resume(double now, int frame);
  void Clear();
  size_t routineCount() const;
  size_t invokeCount() const;

 private:
  struct Entry {
    RoutineHandle id;
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    std::coroutine_handle<Routine::promise_type> frame;
    double clock;       // when the current wait began (virtual, for exact sums)
    double due;         // for second waits
    int suspendedFrame = 0;  // the frame in which a frame or condition wait began
    bool stopped = false;
    bool running = false;
  };
  struct DelayedCall {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string operation;
    double due, repeat;
    bool cancelled = false;
  };
  bool Step(Entry& e, double now, int frame);  // resumes one routine; true when it has ended
  void Sweep();

  std::vector<Entry> entries_;
  std::vector<DelayedCall> invokes_;
  RoutineHandle nextId_ = 1;
};

}  // namespace pw
