#include "LoadThread.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <thread>
#include <vector>

#include "LoadRoom.h"

namespace rooms_load {

namespace asio = boost::asio;

class LoadThread::Impl {
 public:
  Impl(const LoadOptions& options, const auth::SecretKey& signing_key, const std::atomic<bool>& measuring,
       std::atomic<int>& seated)
      : options_(options),
        work_(asio::make_work_guard(io_)),
        context_{io_, options, stats_, measuring, signing_key, [this, &seated](int members) {
                   seated += members;
                   start_next_room();
                 }} {}

  void add_room(int index, int size, int first_member) {
    rooms_.push_back(std::make_unique<LoadRoom>(context_, index, size, first_member));
  }

  void start() {
    asio::post(io_, [this] {
      for (int i = 0; i < options_.forming_per_thread; ++i) start_next_room();
    });
    thread_ = std::thread([this] { io_.run(); });
  }

  void raise_events() {
    asio::post(io_, [this] {
      const auto start = Clock::now();
      for (auto& room : rooms_) room->raise_events(start);
    });
  }

  void stop() {
    if (!thread_.joinable()) return;
    work_.reset();
    io_.stop();
    thread_.join();
  }

  ThreadStats& stats() { return stats_; }

 private:
  void start_next_room() {
    if (next_room_ < rooms_.size()) rooms_[next_room_++]->start();
  }

  const LoadOptions& options_;
  ThreadStats stats_;
  asio::io_context io_{1};
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  ThreadContext context_;
  // Declared after the io_context: the members' connections go before it does.
  std::vector<std::unique_ptr<LoadRoom>> rooms_;
  std::size_t next_room_ = 0;
  std::thread thread_;
};

LoadThread::LoadThread(const LoadOptions& options, const auth::SecretKey& signing_key,
                       const std::atomic<bool>& measuring, std::atomic<int>& seated)
    : impl_(std::make_unique<Impl>(options, signing_key, measuring, seated)) {}

LoadThread::~LoadThread() { stop(); }

void LoadThread::add_room(int index, int size, int first_member) { impl_->add_room(index, size, first_member); }
void LoadThread::start() { impl_->start(); }
void LoadThread::raise_events() { impl_->raise_events(); }
void LoadThread::stop() { impl_->stop(); }
ThreadStats& LoadThread::stats() { return impl_->stats(); }

}  // namespace rooms_load
