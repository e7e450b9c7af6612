#pragma once
// Work handed to the frame loop by other threads (network adapters). Posted jobs run in posting
// order at the start of the next frame, on the frame loop. A frame loop that sleeps while nothing
// happens can ask to be woken by each post.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void post(std::function<void()> job) {
    std::function<void()> wake;
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      wake = on_post_;
    }
    if (wake) wake();
  }

  // Runs `wake` on the posting thread after each post from now on; empty for none.
  void set_on_post(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    on_post_ = std::move(wake);
  }

  void drain() {
    std::vector<std::function<void()>> jobs;
    {
      std::lock_guard lock(mutex_);
      jobs.swap(jobs_);
    }
    for (auto& job : jobs) job();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> jobs_;
  std::function<void()> on_post_;
};

}  // namespace engine
