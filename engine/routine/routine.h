#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/time/frame_time.h"

namespace engine {

// Something a routine can wait on: the runner asks it once per frame, from the frame after the
// wait began, whether the routine may go on. Any type with `bool Ready(const FrameTime&)` or
// `bool Ready()` qualifies, so other modules add their own waits (a web request, an asset load)
// without touching this one. The awaited value is moved (or copied) into the routine's frame
// and lives there until the routine resumes.
template <class T>
concept FramePollable = requires(T& t, const FrameTime& frame) {
  { t.Ready(frame) } -> std::convertible_to<bool>;
}
|| requires(T& t) {
  { t.Ready() } -> std::convertible_to<bool>;
};

namespace detail {

// What one started routine (with every routine it awaits, nested) is blocked on. It lives in
// the promise of the outermost routine, so suspending and resuming never allocate.
struct RoutineChain {
  bool (*ready)(void* awaitable, const FrameTime& frame) = nullptr;
  void* awaitable = nullptr;
  std::coroutine_handle<> waiting;  // the innermost routine of the chain, suspended on the wait
  uint64_t waitFrame = 0;           // frame in which the wait began; polling starts after it
  const FrameTime* frame = nullptr;
  bool running = false;        // its code is on the call stack right now
  bool stopRequested = false;  // stopped while running: destroyed once it suspends
};

template <class P>
bool PollReady(void* awaitable, const FrameTime& frame) {
  P& p = *static_cast<P*>(awaitable);
  if constexpr (requires { p.Ready(frame); })
    return static_cast<bool>(p.Ready(frame));
  else
    return static_cast<bool>(p.Ready());
}

}  // namespace detail

// The return type of a routine: a C++20 coroutine that suspends on waits (see waits.h) and on
// other routines. A routine does nothing until a RoutineRunner starts it or another routine
// awaits it; an awaited routine runs at once and its caller resumes as soon as it ends, in the
// same frame. An exception leaving an awaited routine is rethrown in its caller.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // False for a default-constructed or moved-from routine.
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle release() { return std::exchange(handle_, {}); }
  void Reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) const noexcept {
      const promise_type& p = finished.promise();
      if (p.continuation && !p.chain->stopRequested) return p.continuation;
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  // Runs an awaited routine inside the caller's chain.
  struct NestedAwaiter {
    Routine& child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) const noexcept {
      promise_type& p = child.handle_.promise();
      p.chain = caller.promise().chain;
      p.continuation = caller;
      if (p.chain->stopRequested) return std::noop_coroutine();
      return child.handle_;
    }
    void await_resume() const {
      if (child.handle_ && child.handle_.promise().exception)
        std::rethrow_exception(std::exchange(child.handle_.promise().exception, nullptr));
    }
  };

  template <class P>
  struct PollAwaiter {
    P pollable;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle routine) noexcept {
      detail::RoutineChain& chain = *routine.promise().chain;
      chain.ready = &detail::PollReady<P>;
      chain.awaitable = &pollable;
      chain.waiting = routine;
      chain.waitFrame = chain.frame->frameCount;
    }
    void await_resume() const noexcept {}
  };

 public:
  struct promise_type {
    detail::RoutineChain ownChain;  // used when this routine is the outermost one
    detail::RoutineChain* chain = &ownChain;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    std::exception_ptr exception;

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    NestedAwaiter await_transform(Routine& child) const noexcept { return {child}; }
    NestedAwaiter await_transform(Routine&& child) const noexcept { return {child}; }
    template <FramePollable P>
    PollAwaiter<std::remove_cvref_t<P>> await_transform(P&& pollable) const {
      return {std::forward<P>(pollable)};
    }
  };

 private:
  Handle handle_;
};

}  // namespace engine
