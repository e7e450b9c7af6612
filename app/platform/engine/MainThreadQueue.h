#pragma once
// Work handed to the frame loop by other threads (network adapters). Posted jobs run in posting
// order at the start of the next frame, on the frame loop.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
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
};

}  // namespace engine
