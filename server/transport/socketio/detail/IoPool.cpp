/*
 * Gives every io_context a thread of its own and deals the contexts out in turn, with a work guard
 * on each so that run() does not return while idle, until stop() drops the guards and joins the
 * threads.
 */
#include "server/transport/socketio/detail/IoPool.h"

#include <cassert>

namespace transport::socketio::detail {

IoPool::IoPool(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) {
    // Concurrency hint 1: each io_context is run by exactly one thread.
    contexts_.push_back(std::make_unique<boost::asio::io_context>(1));
    guards_.push_back(boost::asio::make_work_guard(*contexts_.back()));
  }
}

IoPool::~IoPool() { stop(); }

void IoPool::run() {
  for (auto& context : contexts_) {
    threads_.emplace_back([&context] { context->run(); });
  }
}

void IoPool::stop() {
  for ([[maybe_unused]] auto& thread : threads_) assert(thread.get_id() != std::this_thread::get_id());
  guards_.clear();
  for (auto& context : contexts_) context->stop();
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
}

boost::asio::io_context& IoPool::next() {
  // Needs at least one context. With three, successive calls give contexts 0, 1, 2 and 0 again.
  return *contexts_[next_.fetch_add(1, std::memory_order_relaxed) % contexts_.size()];
}

}  // namespace transport::socketio::detail
