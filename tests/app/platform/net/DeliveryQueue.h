#pragma once
// The test's frame loop: the client's deliver function posts here, the test thread drains.

#include <deque>
#include <functional>
#include <mutex>

namespace net_test {

class DeliveryQueue {
 public:
  void post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }

  // Runs what has been posted so far, in posting order, on the calling thread.
  void drain() {
    std::deque<std::function<void()>> jobs;
    {
      std::lock_guard lock(mutex_);
      jobs.swap(jobs_);
    }
    for (auto& job : jobs) job();
  }

  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
};

}  // namespace net_test
