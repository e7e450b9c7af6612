#include "app/platform/net/IoThread.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

namespace net {

namespace asio = boost::asio;

namespace {
// How long the destructor lets clean closes run before it stops the thread.
constexpr std::chrono::milliseconds kCloseWait{1'000};
}  // namespace

class IoThread::Impl {
 public:
  Impl() : thread_([this] { run(); }) {}

  ~Impl() {
    guard_.reset();
    if (done_.wait_for(kCloseWait) != std::future_status::ready) io_.stop();
    thread_.join();
  }

  asio::io_context& context() { return io_; }

 private:
  void run() {
    io_.run();
    finished_.set_value();
  }

  asio::io_context io_{1};
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard_{asio::make_work_guard(io_)};
  std::promise<void> finished_;
  std::future<void> done_ = finished_.get_future();
  std::thread thread_;  // last: it starts once everything above exists
};

IoThread::IoThread() : impl_(std::make_unique<Impl>()) {}

IoThread::~IoThread() = default;

asio::io_context& IoThread::context() { return impl_->context(); }

}  // namespace net
