#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace hb {

/// The clock of the scene that runs a routine, as its waits read it.
struct RoutineClock {
  double scaled = 0, real = 0;
  long frame = 0;
};

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  // Scene time (scaled or real) at which the wait is over, and the frame in which the routine
  // suspended; until it suspends, `until` is the wait's length.
  double until = 0;
  long frame = 0;
  std::function<bool()> condition;
};

/// A delayed routine: a C++20 coroutine owned by a component and resumed by its scene.
///   Routine Foo::wait() { co_await hb::seconds(0.5f); ... }
/// Destroying or deactivating the owner's object ends it without resuming it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    /// The running scene's clock, set by the scene before the routine first runs.
    const RoutineClock* clock = nullptr;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

/// A wait given relative to now; "now" is the clock of the scene running the routine.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    const RoutineClock& now = *h.promise().clock;
    if (wait.kind == RoutineWait::Kind::ScaledSeconds) wait.until = now.scaled + wait.until;
    if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until = now.real + wait.until;
    if (wait.kind == RoutineWait::Kind::NextFrame) wait.frame = now.frame;
    h.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};

/// Waits `s` seconds of scaled time (frozen while the time scale is 0).
inline WaitAwaiter seconds(float s) {
  return {{RoutineWait::Kind::ScaledSeconds, s, 0, {}}};
}
/// Waits `s` real seconds, whatever the time scale.
inline WaitAwaiter realSeconds(float s) {
  return {{RoutineWait::Kind::RealSeconds, s, 0, {}}};
}
/// Resumes in the next frame.
inline WaitAwaiter nextFrame() {
  return {{RoutineWait::Kind::NextFrame, 0, 0, {}}};
}
/// Resumes in the first frame in which `cond` holds (checked once per frame).
inline WaitAwaiter until(std::function<bool()> cond) {
  return {{RoutineWait::Kind::Until, 0, 0, std::move(cond)}};
}

}  // namespace hb
