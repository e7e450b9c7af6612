/*
 * Decides when a suspended coroutine may go on and passes control between parent and child
 * sequences. One SequenceTask serves the whole chain: its leaf is the coroutine to resume next,
 * and its wait is what that leaf waits for.
 */
#include "app/platform/engine/Sequence.h"

#include "app/platform/engine/FrameClock.h"

namespace engine {

namespace detail {

// Waits are compared with a small tolerance so that sums of frame steps such as 0.1 + 0.1 + ...
// land on the frame a person would count.
constexpr double kTimeEpsilon = 1e-9;

// Turns a duration into a deadline on the matching clock: wait(0.5) at game time 2.0 stores 2.5.
void SequenceTask::suspend(std::coroutine_handle<> at, WaitCondition condition) {
  leaf = at;
  switch (condition.kind) {
    case WaitCondition::Kind::GameTime: condition.until += clock->time(); break;
    case WaitCondition::Kind::RealTime: condition.until += clock->unscaled_time(); break;
    default: break;
  }
  wait = std::move(condition);
  suspended_frame = clock->frame();
}

bool SequenceTask::ready() const {
  // Even a zero wait or a predicate that already holds must pass into another frame.
  if (suspended_frame == clock->frame()) return false;
  switch (wait.kind) {
    case WaitCondition::Kind::NextFrame: return true;
    case WaitCondition::Kind::GameTime: return clock->time() + kTimeEpsilon >= wait.until;
    case WaitCondition::Kind::RealTime: return clock->unscaled_time() + kTimeEpsilon >= wait.until;
    case WaitCondition::Kind::Predicate: return wait.predicate();
  }
  return false;
}

void WaitAwaiter::await_suspend(Sequence::Handle self) { self.promise().task->suspend(self, std::move(condition)); }

}  // namespace detail

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  auto& promise = self.promise();
  // A finished child resumes its parent directly. After an exception the parent is not resumed:
  // the whole task counts as finished, with the exception left in error.
  if (promise.continuation && !promise.task->error) {
    promise.task->leaf = promise.continuation;
    return promise.continuation;
  }
  promise.task->finished = true;
  return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  // The child takes over the parent's task before it starts, since its waits and exceptions go
  // through that pointer. Returning its handle runs it at once.
  child.task = parent.promise().task;
  child.continuation = parent;
  child.task->leaf = handle_;
  return handle_;
}

detail::WaitAwaiter wait(double seconds) {
  return {{detail::WaitCondition::Kind::GameTime, seconds, {}}};
}

detail::WaitAwaiter wait_realtime(double seconds) {
  return {{detail::WaitCondition::Kind::RealTime, seconds, {}}};
}

detail::WaitAwaiter next_frame() { return {{detail::WaitCondition::Kind::NextFrame, 0, {}}}; }

detail::WaitAwaiter until(std::function<bool()> predicate) {
  return {{detail::WaitCondition::Kind::Predicate, 0, std::move(predicate)}};
}

}  // namespace engine
