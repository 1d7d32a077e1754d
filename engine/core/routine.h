#pragma once
// Resumable routines as C++20 coroutines. A routine is a member function returning
// qe::Routine that co_awaits one of the waits below; the engine resumes it from the
// frame loop. Stopping a routine destroys its frame without running more of its code.
//
//   qe::Routine Blink() { while (true) { co_await qe::WaitForSeconds{0.5f}; Toggle(); } }
//   StartRoutine(Blink());
#include "engine/core/coroutine.h"
#include <functional>

namespace qe {

using RoutineId = long long;

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, NextPhysicsStep, Condition };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;  ///< clock value to reach for the timed waits
  double seconds = 0;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_handle) m_handle.destroy();
      m_handle = o.m_handle;
      o.m_handle = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }
  /// Hands the frame to the scheduler.
  Handle Release() {
    Handle h = m_handle;
    m_handle = nullptr;
    return h;
  }

 private:
  Handle m_handle;
};

namespace detail {
template <WaitKind K>
struct TimedWait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitState{K, 0, seconds, {}};
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits the given seconds of scaled time (frozen while the time scale is 0).
struct WaitForSeconds : detail::TimedWait<WaitKind::ScaledSeconds> {
  explicit WaitForSeconds(double s) : TimedWait{s} {}
};
/// Waits the given seconds of unscaled time.
struct WaitForSecondsRealtime : detail::TimedWait<WaitKind::RealSeconds> {
  explicit WaitForSecondsRealtime(double s) : TimedWait{s} {}
};
/// Resumes after the next frame's update.
struct NextFrame : detail::TimedWait<WaitKind::NextFrame> {
  NextFrame() : TimedWait{0} {}
};
/// Resumes after the next physics step.
struct NextPhysicsStep : detail::TimedWait<WaitKind::NextPhysicsStep> {
  NextPhysicsStep() : TimedWait{0} {}
};
/// Resumes at the first frame where the condition holds (checked after Update).
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const { h.promise().wait = WaitState{WaitKind::Condition, 0, 0, condition}; }
  void await_resume() const noexcept {}
};

}  // namespace qe
