#pragma once
// A few threads that run one job over many indices and return when every index is done: a fleet
// frame ticks each device on one of them. Each device has its own app, so devices need no lock
// between them; what they share (the network threads' queues, the log) is already thread-safe.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bots {

class TickPool {
 public:
  // `helpers` threads besides the caller's, which works too.
  explicit TickPool(int helpers);
  ~TickPool();
  TickPool(const TickPool&) = delete;
  TickPool& operator=(const TickPool&) = delete;

  // Calls job(i) once for every i below `count`, spread over the threads; returns when all are done.
  void for_each(std::size_t count, const std::function<void(std::size_t)>& job);

 private:
  void help();
  void take_indices();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  int busy_ = 0;
  std::uint64_t round_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace bots
