#pragma once
// Timed routines as C++20 coroutines. A routine waits with
//   co_await Wait(seconds);  co_await NextFrame();  co_await Until(predicate);
//   co_await request;        (anything with `bool IsDone() const`, e.g. a web request)
// and is resumed by the engine between frames. Waits are measured from the moment the
// previous wait was due, not from the frame that noticed it, so sequences of waits sum exactly.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/object_pool.h"

namespace pw {

struct WaitState {
  enum class Kind { None, Seconds, Frame, Until } kind = Kind::None;
  double seconds = 0;               // length of a Seconds wait
  std::function<bool()> until;      // condition of an Until wait
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;

    // Routine frames lie side by side in the order routines start, like their scripts.
    static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { ObjectPool::Free(p, bytes); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // `co_yield 0` (any value) waits one frame.
    std::suspend_always yield_value(int) {
      wait = {WaitState::Kind::Frame, 0, {}};
      return {};
    }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, nullptr); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return state.kind == WaitState::Kind::Seconds && state.seconds <= 0; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Wait(double seconds) { return {{WaitState::Kind::Seconds, seconds, {}}}; }
inline detail::WaitAwaiter NextFrame() { return {{WaitState::Kind::Frame, 0, {}}}; }
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
  return {{WaitState::Kind::Until, 0, std::move(condition)}};
}
template <class Request>
  requires requires(const Request& r) { { r.IsDone() } -> std::convertible_to<bool>; }
detail::WaitAwaiter operator co_await(const std::shared_ptr<Request>& request) {
  return Until([request] { return request->IsDone(); });
}

using RoutineHandle = std::uint64_t;  // 0: no routine

}  // namespace pw
