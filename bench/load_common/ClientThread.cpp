/*
 * Owns an io_context and the one thread that runs it; jobs posted from other threads are run there
 * in place of locking.
 */
#include "ClientThread.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <thread>

namespace bench_load {

namespace asio = boost::asio;

struct ClientThread::Impl {
  asio::io_context io{1};
  // Keeps run() from returning while no work is pending, for instance between two jobs.
  asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(io)};
  std::thread thread;
};

ClientThread::ClientThread() : impl_(std::make_unique<Impl>()) {}

ClientThread::~ClientThread() { stop(); }

asio::io_context& ClientThread::io() { return impl_->io; }

void ClientThread::start(std::function<void()> first) {
  // Queued before the thread exists, so it comes ahead of jobs posted after the start.
  post(std::move(first));
  impl_->thread = std::thread([this] { impl_->io.run(); });
}

void ClientThread::post(std::function<void()> job) { asio::post(impl_->io, std::move(job)); }

void ClientThread::stop() {
  // Covers a thread never started and a repeated stop. The call must come from another thread, as
  // a thread cannot join itself.
  if (!impl_->thread.joinable()) return;
  impl_->work.reset();
  impl_->io.stop();
  impl_->thread.join();
}

}  // namespace bench_load
