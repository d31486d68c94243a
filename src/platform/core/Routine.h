#pragma once
// Timed routines: C++20 coroutines that a component starts and that wait for the next frame,
// the next physics step, a span of game time or the end of the frame.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await Seconds{0.5f}; }
//   }
//   StartCoroutine(Blink(), "Blink");
//
// A routine runs at once up to its first wait. Stopping it (by handle, by name, all of its
// component's, or by deactivating its object) destroys it at that wait: the code after the
// wait never runs. A routine may co_await another Routine, which then runs as part of it.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace glint {

enum class WaitKind : std::uint8_t { None, NextFrame, NextPhysicsStep, Seconds, EndOfFrame };

struct RoutineRecord;  // the scheduler's bookkeeping of one running routine

class Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;          // set on the outermost routine by the scheduler
    promise_type* parent = nullptr;           // the routine awaiting this one, if any
    std::coroutine_handle<> continuation;     // resumed when this one finishes

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    RoutineRecord* Root();

    // Coroutine frames come from a recycling pool (RoutineFramePool), so starting routines
    // during play does not touch the heap once the pool has seen frames of that size.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine frame to the scheduler.
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

  // Awaiting a Routine runs it as a nested part of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

/// Suspends a routine until the scheduler resumes it for the given wait.
struct WaitAwaiter {
  WaitKind kind;
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};

/// Resumes after the Update pass of the next frame.
struct NextFrame : WaitAwaiter {
  NextFrame() : WaitAwaiter{WaitKind::NextFrame} {}
};
/// Resumes after the next physics step's updates and trigger pass.
struct NextPhysicsStep : WaitAwaiter {
  NextPhysicsStep() : WaitAwaiter{WaitKind::NextPhysicsStep} {}
};
/// Resumes in the first frame whose game time is at least `s` seconds after the wait began.
struct Seconds : WaitAwaiter {
  explicit Seconds(float s) : WaitAwaiter{WaitKind::Seconds, s} {}
};
/// Resumes after the frame has been drawn, before it is presented.
struct EndOfFrame : WaitAwaiter {
  EndOfFrame() : WaitAwaiter{WaitKind::EndOfFrame} {}
};

/// Identifies a started routine; stays safe to use after the routine ended (stopping an ended
/// routine does nothing). A default handle names no routine.
struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace glint
