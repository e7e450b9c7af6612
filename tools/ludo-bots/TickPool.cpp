/*
 * Runs one job over many indices on the calling thread and a set of waiting helpers. for_each()
 * publishes the job and a new round number under the mutex, then all threads claim indices from
 * one atomic counter until it reaches the count.
 */
#include "tools/ludo-bots/TickPool.h"

namespace bots {

TickPool::TickPool(int helpers) {
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { help(); });
}

TickPool::~TickPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& helper : helpers_) helper.join();
}

void TickPool::for_each(std::size_t count, const std::function<void(std::size_t)>& job) {
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    count_ = count;
    next_.store(0);
    busy_ = static_cast<int>(helpers_.size());
    ++round_;
  }
  wake_.notify_all();
  take_indices();
  std::unique_lock lock(mutex_);
  // busy_ counts helpers, not indices: each must check in before job_ is cleared and another round
  // may reset the counter.
  finished_.wait(lock, [this] { return busy_ == 0; });
  job_ = nullptr;
}

void TickPool::help() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
    if (stopping_) return;
    seen = round_;
    lock.unlock();
    take_indices();
    lock.lock();
    if (--busy_ == 0) finished_.notify_one();
  }
}

void TickPool::take_indices() {
  for (std::size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*job_)(i);
}

}  // namespace bots
