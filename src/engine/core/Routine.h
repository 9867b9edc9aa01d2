#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace hb {

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0;  // scene time (scaled or real) at which the wait is over
  long frame = 0;    // frame in which it suspended
  std::function<bool()> condition;
};

/// A delayed routine: a C++20 coroutine owned by a component and resumed by its scene.
///   Routine Foo::wait() { co_await hb::seconds(0.5f); ... }
/// Destroying or deactivating the owner's object ends it without resuming it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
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

/// Scene clock the awaitables read (set by the scene that resumes the routine).
struct RoutineClock {
  double scaled = 0, real = 0;
  long frame = 0;
  static RoutineClock& current();
};

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

/// Waits `s` seconds of scaled time (frozen while the time scale is 0).
inline WaitAwaiter seconds(float s) {
  return {{RoutineWait::Kind::ScaledSeconds, RoutineClock::current().scaled + s, 0, {}}};
}
/// Waits `s` real seconds, whatever the time scale.
inline WaitAwaiter realSeconds(float s) {
  return {{RoutineWait::Kind::RealSeconds, RoutineClock::current().real + s, 0, {}}};
}
/// Resumes in the next frame.
inline WaitAwaiter nextFrame() {
  return {{RoutineWait::Kind::NextFrame, 0, RoutineClock::current().frame, {}}};
}
/// Resumes in the first frame in which `cond` holds (checked once per frame).
inline WaitAwaiter until(std::function<bool()> cond) {
  return {{RoutineWait::Kind::Until, 0, 0, std::move(cond)}};
}

}  // namespace hb
