#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace pw {

namespace {
// A wait or delayed call due within this much of a frame's time counts as due: frame times are
// sums of 1/60, and delays given as floats (0.55f) lie a little above their decimal value.
constexpr double kEpsilon = 1e-5;

void ReportError(const std::string& routine, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Debug::LogError("routine " + routine + ": " + e.what());
  } catch (...) {
    Debug::LogError("routine " + routine + ": unknown error");
  }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name, double now, int frameCount) {
  auto frame = routine.Release();
  if (!frame) return 0;
  RoutineHandle id = nextId_++;
  entries_.push_back(Entry{id, Ref<Component>(&owner), &owner, std::move(name), frame, now, now});
  // Runs at once up to its first wait. Copy the entry out by id: Step may start others.
  size_t index = entries_.size() - 1;
  if (Step(entries_[index], now, frameCount)) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    it->frame.destroy();
    entries_.erase(it);
    return 0;
  }
  return id;
}

bool RoutineScheduler::Step(Entry& e, double now, int frameCount) {
  auto frame = e.frame;
  RoutineHandle id = e.id;
  std::string name = e.name;
  auto& promise = frame.promise();
  // After a wait for a frame or a condition, the next wait counts from now.
  if (promise.wait.kind != WaitState::Kind::Seconds) e.clock = now;
  promise.wait = {};
  // `e` may move while the routine runs (it can start routines); use the id afterwards.
  e.running = true;
  frame.resume();
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& x) { return x.id == id; });
  it->running = false;
  if (promise.error) {
    ReportError(name, promise.error);
    return true;
  }
  if (frame.done() || it->stopped) return true;
  const WaitState& w = promise.wait;
  if (w.kind == WaitState::Kind::Seconds) {
    it->due = it->clock + w.seconds;
    it->clock = it->due;
  } else {
    it->suspendedFrame = frameCount;
  }
  return false;
}

void RoutineScheduler::Resume(double now, int frame) {
  // Snapshot of ids: routines started or stopped while others run are handled safely.
  std::vector<RoutineHandle> ids;
  ids.reserve(entries_.size());
  for (auto& e : entries_) ids.push_back(e.id);
  for (RoutineHandle id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || it->stopped) continue;
    if (!it->owner) {
      it->stopped = true;
      continue;
    }
    const WaitState& w = it->frame.promise().wait;
    // Waits for a frame or a condition end at the earliest in the frame after they began.
    bool due = w.kind == WaitState::Kind::Seconds ? now + kEpsilon >= it->due : frame > it->suspendedFrame;
    if (due && w.kind == WaitState::Kind::Until && w.until) {
      auto condition = w.until;  // the condition may start or stop routines
      try {
        due = condition();
      } catch (const std::exception& e) {
        Debug::LogError("routine " + it->name + ": its wait condition failed: " + e.what());
        due = false;
        auto failed = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& x) { return x.id == id; });
        if (failed != entries_.end()) failed->stopped = true;
        continue;
      }
      it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& x) { return x.id == id; });
      if (it == entries_.end() || it->stopped) continue;
    }
    if (!due) continue;
    // A routine whose next wait of seconds is already over goes on in the same frame, so
    // short waits add up to their true sum.
    for (int guard = 0; guard < 10000; ++guard) {
      if (Step(*it, now, frame)) {
        auto again = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        again->stopped = true;
        break;
      }
      it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
      const WaitState& next = it->frame.promise().wait;
      if (next.kind != WaitState::Kind::Seconds || now + kEpsilon < it->due) break;
    }
  }
  Sweep();

  // Delayed calls that are due; those made meanwhile wait for the next pass.
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    if (invokes_[i].cancelled || invokes_[i].due > now + kEpsilon) continue;
    if (!invokes_[i].owner) {
      invokes_[i].cancelled = true;
      continue;
    }
    Component* owner = invokes_[i].owner.get();
    std::string op = invokes_[i].operation;
    if (invokes_[i].repeat > 0)
      invokes_[i].due += invokes_[i].repeat;
    else
      invokes_[i].cancelled = true;
    try {
      if (!owner->Call(op))
        Debug::LogError("delayed call: " + owner->type().name + " has no operation " + op);
    } catch (const std::exception& e) {
      Debug::LogError("delayed call " + op + ": " + e.what());
    }
  }
  std::erase_if(invokes_, [](const DelayedCall& d) { return d.cancelled; });
}

void RoutineScheduler::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->stopped && !it->running) {
      it->frame.destroy();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.id == handle) e.stopped = true;
  Sweep();
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e.ownerKey == &owner && e.name == name) e.stopped = true;
  Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.ownerKey == &owner) e.stopped = true;
  Sweep();
}

void RoutineScheduler::Invoke(Component& owner, std::string operation, double at, double repeat) {
  invokes_.push_back(DelayedCall{Ref<Component>(&owner), &owner, std::move(operation), at, repeat});
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view operation) {
  for (auto& d : invokes_)
    if (d.ownerKey == &owner && (operation.empty() || d.operation == operation)) d.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view operation) const {
  for (auto& d : invokes_)
    if (!d.cancelled && d.ownerKey == &owner && d.operation == operation) return true;
  return false;
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) e.stopped = true;
  Sweep();
  invokes_.clear();
}

size_t RoutineScheduler::invokeCount() const {
  return static_cast<size_t>(std::count_if(invokes_.begin(), invokes_.end(), [](const DelayedCall& d) { return !d.cancelled; }));
}

size_t RoutineScheduler::routineCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace pw
