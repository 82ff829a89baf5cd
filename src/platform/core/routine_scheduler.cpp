#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/guarded.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace pw {

namespace {
// A wait or delayed call due within this much of a frame's time counts as due: frame times are
// sums of 1/60, and delays given as floats (0.55f) lie a little above their decimal value.
constexpr double kEpsilon = 1e-5;

void ReportError(const std::string& routine, std::exception_ptr error) {
  Guarded([&] { std::rethrow_exception(error); }, [&] { return "routine " + routine; });
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name, double now, int frameCount) {
  auto frame = routine.Release();
  if (!frame) return 0;
  RoutineHandle id = nextId_++;
  Entry& e = *entries_.emplace_back(std::make_unique<Entry>());
  e.frame = frame;
  e.id = id;
  e.clock = e.due = now;
  e.name = std::move(name);
  ++live_;
  byOwner_.Add(owner.routineList_, &e);
  // Runs at once up to its first wait.
  if (Step(e, now, frameCount)) {
    Kill(e);
    CompactIfWorthIt();
    return 0;
  }
  return id;
}

bool RoutineScheduler::Step(Entry& e, double now, int frameCount) {
  auto& promise = e.frame.promise();
  // After a wait for a frame or a condition, the next wait counts from now.
  if (promise.wait.kind != WaitState::Kind::Seconds) e.clock = now;
  promise.wait = {};
  e.running = true;
  e.frame.resume();
  e.running = false;
  if (promise.error) {
    ReportError(e.name, promise.error);
    return true;
  }
  if (e.frame.done() || e.stopped) return true;
  const WaitState& w = promise.wait;
  e.wait = w.kind;
  if (w.kind == WaitState::Kind::Seconds) {
    e.due = e.clock + w.seconds;
    e.clock = e.due;
  } else {
    e.suspendedFrame = frameCount;
  }
  return false;
}

void RoutineScheduler::Kill(Entry& e) {
  if (!e.stopped) {
    e.stopped = true;
    --live_;
    byOwner_.Remove(&e);
  }
  if (e.running || !e.frame) return;
  auto frame = std::exchange(e.frame, nullptr);
  ++freed_;
  frame.destroy();  // its locals' destructors may stop other routines
}

struct RoutineScheduler::Hold {
  explicit Hold(int& count) : count(count) { ++count; }
  ~Hold() { --count; }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  int& count;
};

void RoutineScheduler::Resume(double now, int frame) {
  // Routines started during the pass wait for the next one.
  {
    Hold hold(holding_);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      // Entries lie scattered in memory: later ones are fetched while this one is looked at.
      if (i + kAhead < count) __builtin_prefetch(entries_[i + kAhead].get());
      Entry& e = *entries_[i];
      if (e.stopped) continue;
      if (e.ownerGone) {
        Kill(e);
        continue;
      }
      // Waits for a frame or a condition end at the earliest in the frame after they began.
      bool due = e.wait == WaitState::Kind::Seconds ? now + kEpsilon >= e.due : frame > e.suspendedFrame;
      if (due && e.wait == WaitState::Kind::Until && e.frame.promise().wait.until) {
        auto condition = e.frame.promise().wait.until;  // the condition may start or stop routines
        bool failed = true;
        Guarded(
            [&] {
              due = condition();
              failed = false;
            },
            [&] { return "routine " + e.name + ": its wait condition failed"; });
        if (failed) {
          Kill(e);
          continue;
        }
        if (e.stopped) continue;
      }
      if (!due) continue;
      // A routine whose next wait of seconds is already over goes on in the same frame, so
      // short waits add up to their true sum.
      for (int guard = 0; guard < 10000; ++guard) {
        if (Step(e, now, frame)) {
          Kill(e);
          break;
        }
        if (e.wait != WaitState::Kind::Seconds || now + kEpsilon < e.due) break;
      }
    }
  }
  if (freed_ > 0 && holding_ == 0) Compact();

  // Delayed calls that are due; those made meanwhile wait for the next pass.
  const size_t calls = invokes_.size();
  for (size_t i = 0; i < calls; ++i) {
    DelayedCall& d = *invokes_[i];
    if (d.cancelled || d.due > now + kEpsilon) continue;
    if (!d.owner) {
      Cancel(d);
      continue;
    }
    Component* owner = d.owner.get();
    std::string op = d.operation;
    if (d.repeat > 0)
      d.due += d.repeat;
    else
      Cancel(d);
    Guarded(
        [&] {
          if (!owner->Call(op)) Debug::LogError("delayed call: " + owner->type().name + " has no operation " + op);
        },
        [&] { return "delayed call " + op; });
  }
  std::erase_if(invokes_, [](const auto& d) { return d->cancelled; });
}

void RoutineScheduler::CompactIfWorthIt() {
  if (holding_ == 0 && freed_ > 16 && freed_ * 2 > entries_.size()) Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const auto& e) { return !e->frame; });
  freed_ = 0;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // Entries are in the order they started, which is the order of their handles.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), handle,
                             [](const std::unique_ptr<Entry>& e, RoutineHandle h) { return e->id < h; });
  if (it != entries_.end() && (*it)->id == handle && !(*it)->stopped) Kill(**it);
  CompactIfWorthIt();
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  {
    Hold hold(holding_);
    for (Entry* e : byOwner_.Of(owner.routineList_))
      if (e->name == name) Kill(*e);
  }
  CompactIfWorthIt();
}

void RoutineScheduler::StopAll(Component& owner) {
  if (owner.routineList_ < 0) return;  // the usual case
  {
    Hold hold(holding_);
    byOwner_.TakeEach(owner.routineList_, [this](Entry* e) { Kill(*e); });
  }
  CompactIfWorthIt();
}

void RoutineScheduler::OwnerGone(Component& owner) {
  for (Entry* e : byOwner_.Of(owner.routineList_)) e->ownerGone = true;
  byOwner_.OwnerGone(owner.routineList_);
  invokesByOwner_.OwnerGone(owner.invokeList_);
}

void RoutineScheduler::Invoke(Component& owner, std::string operation, double at, double repeat) {
  auto& d = invokes_.emplace_back(
      std::make_unique<DelayedCall>(DelayedCall{Ref<Component>(&owner), -1, std::move(operation), at, repeat}));
  invokesByOwner_.Add(owner.invokeList_, d.get());
}

void RoutineScheduler::Cancel(DelayedCall& d) {
  if (d.cancelled) return;
  d.cancelled = true;
  invokesByOwner_.Remove(&d);
}

void RoutineScheduler::CancelInvoke(Component& owner, std::string_view operation) {
  if (operation.empty()) {
    invokesByOwner_.TakeEach(owner.invokeList_, [](DelayedCall* d) { d->cancelled = true; });
    return;
  }
  for (DelayedCall* d : invokesByOwner_.Of(owner.invokeList_))
    if (d->operation == operation) Cancel(*d);
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view operation) const {
  for (const DelayedCall* d : invokesByOwner_.Of(owner.invokeList_))
    if (d->operation == operation) return true;
  return false;
}

void RoutineScheduler::Clear() {
  {
    Hold hold(holding_);
    for (size_t i = 0; i < entries_.size(); ++i) Kill(*entries_[i]);
  }
  if (holding_ == 0) Compact();
  invokes_.clear();
  invokesByOwner_.Clear();
}

size_t RoutineScheduler::invokeCount() const {
  return static_cast<size_t>(std::count_if(invokes_.begin(), invokes_.end(), [](const auto& d) { return !d->cancelled; }));
}

size_t RoutineScheduler::routineCount() const { return live_; }

}  // namespace pw
