#pragma once
// Timed step sequences: C++20 coroutines owned by the component that started them.
//
//   engine::Sequence Blink(Sprite& s) {
//     co_await engine::wait(0.5);     // seconds of game time
//     co_await engine::next_frame();
//     co_await engine::until([&] { return s.fill() > 0.5f; });
//     co_await OtherSequence();       // runs a child sequence to its end
//   }
//
// A sequence runs synchronously up to its first wait when started and never resumes in the frame
// it suspended in. Hiding or destroying the owner stops it; a stopped sequence never resumes.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class FrameClock;

namespace detail {

struct WaitCondition {
  enum class Kind { NextFrame, GameTime, RealTime, Predicate };
  Kind kind = Kind::NextFrame;
  double until = 0;
  std::function<bool()> predicate;
};

// The state shared by a top-level sequence and every child it awaits.
struct SequenceTask {
  const FrameClock* clock = nullptr;
  std::coroutine_handle<> leaf;  // the innermost running coroutine
  WaitCondition wait;
  unsigned long long suspended_frame = 0;
  bool finished = false;
  std::exception_ptr error;

  void suspend(std::coroutine_handle<> at, WaitCondition condition);
  bool ready() const;
};

}  // namespace detail

class Sequence {
 public:
  struct promise_type {
    detail::SequenceTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { task->error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Awaiting a sequence inside another runs it as a child; the parent resumes when it ends.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  // For the owner that runs it: gives up the coroutine frame.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {

struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self);
  void await_resume() const noexcept {}
};

}  // namespace detail

// Resumes once `seconds` of game time have passed (not in the same frame).
detail::WaitAwaiter wait(double seconds);
// Resumes once `seconds` of real time have passed, whatever the time scale.
detail::WaitAwaiter wait_realtime(double seconds);
// Resumes in the next frame.
detail::WaitAwaiter next_frame();
// Resumes in the first later frame in which `predicate` is true.
detail::WaitAwaiter until(std::function<bool()> predicate);

}  // namespace engine
