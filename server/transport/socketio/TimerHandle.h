#pragma once
// The handle of a job scheduled with Strand::post_after: cancel() makes sure the job never runs
// if it has not started yet. Copyable; dropping the handle does not cancel.

#include <functional>
#include <utility>

namespace transport::socketio {

class TimerHandle {
 public:
  TimerHandle() = default;
  explicit TimerHandle(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

  // Safe from any thread, any number of times; a no-op on a default handle.
  void cancel() const {
    if (cancel_) cancel_();
  }

 private:
  std::function<void()> cancel_;
};

}  // namespace transport::socketio
