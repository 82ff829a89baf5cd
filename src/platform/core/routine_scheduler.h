#pragma once
// Runs the timed routines and delayed calls of every script between frames. A frame resumes
// every routine in one pass; stopping a component's routines or calls touches only its own.
#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/object_pool.h"
#include "platform/core/owner_index.h"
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
  void StopAll(Component& owner);

  // Calls the named operation at `at`, then every `repeat` seconds when repeat > 0.
  void Invoke(Component& owner, std::string operation, double at, double repeat);
  void CancelInvoke(Component& owner, std::string_view operation);  // empty: all
  bool IsInvoking(const Component& owner, std::string_view operation) const;

  // Resumes the routines whose wait is over, then makes the delayed calls that are due.
  void Resume(double now, int frame);
  void Clear();
  // The component is being freed with routines or delayed calls: its routines stop at the next
  // pass, its calls when they are due, and neither is listed under it any longer.
  void OwnerGone(Component& owner);
  size_t routineCount() const;
  size_t invokeCount() const;

 private:
  // What a frame's pass reads of a routine that is not due comes first, so that such a
  // routine costs one cache line: neither its owner nor its coroutine frame is reached.
  struct Entry : PooledStorage {
    double due = 0;          // for second waits
    int suspendedFrame = 0;  // the frame in which a frame or condition wait began
    WaitState::Kind wait = WaitState::Kind::None;  // the kind of the routine's current wait
    bool stopped = false;
    bool running = false;
    bool ownerGone = false;  // its component was destroyed: stopped at the next pass
    std::coroutine_handle<Routine::promise_type> frame;
    RoutineHandle id = 0;
    int list = -1;  // in byOwner_
    double clock = 0;  // when the current wait began (virtual, for exact sums)
    std::string name;
  };
  struct DelayedCall {
    Ref<Component> owner;
    int list = -1;  // in invokesByOwner_
    std::string operation;
    double due, repeat;
    bool cancelled = false;
  };
  bool Step(Entry& e, double now, int frame);  // resumes one routine; true when it has ended
  static constexpr size_t kAhead = 8;  // entries fetched ahead during a pass
  // Stops a routine; its frame is freed at once unless it is running (then when it yields).
  void Kill(Entry& e);
  void Cancel(DelayedCall& d);
  // Drops the entries of stopped routines once they are many, never during a walk over them.
  void CompactIfWorthIt();
  void Compact();

  // Entries stay at their address while routines start and stop others during a pass, and
  // lie side by side in the object pool; the vector keeps the order routines started in.
  std::vector<std::unique_ptr<Entry>> entries_;
  size_t live_ = 0;  // entries not stopped
  OwnerIndex<Entry> byOwner_;
  size_t freed_ = 0;  // entries whose frame is freed, waiting to be dropped
  // Walks over entries (by address or index) under way, the pass of Resume among them: entries
  // are dropped only once none is, since stopping one may stop others and free enough to drop
  // them.
  int holding_ = 0;
  struct Hold;
  std::vector<std::unique_ptr<DelayedCall>> invokes_;
  OwnerIndex<DelayedCall> invokesByOwner_;
  RoutineHandle nextId_ = 1;
};

}  // namespace pw
