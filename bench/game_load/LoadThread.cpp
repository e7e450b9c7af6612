/*
 * Runs a share of the rooms on one io_context thread. The rooms reach their surroundings through
 * the environment built here: counters, a way to run a job later, and a callback for a filled
 * room. That callback keeps set-up moving, as it counts the members and starts the next waiting
 * room. Rooms must be added before the start, because the list has no lock.
 */
#include "LoadThread.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <vector>

#include "LoadRoom.h"
#include "bench/load_common/ClientThread.h"

namespace game_load {

namespace asio = boost::asio;

class LoadThread::Impl {
 public:
  Impl(const LoadOptions& options, const net::WsUrl& url, const std::atomic<bool>& measuring,
       std::atomic<int>& seated)
      : options_(options),
        env_{thread_.io(), options, url, stats_, measuring,
             [this](Clock::time_point when, std::function<void()> job) { run_at(when, std::move(job)); },
             [this, &seated](int members) {
               // Added before the next room starts; the main thread polls this total to learn when
               // set-up is done.
               seated += members;
               start_next_room();
             }} {}

  void add_room(int index, int seats) { rooms_.push_back(std::make_unique<LoadRoom>(env_, index, seats)); }

  void start() {
    thread_.start([this] {
      // With 16 forming and 40 rooms, 16 start here and the other 24 follow one by one as rooms
      // fill. With fewer rooms than that, the surplus calls do nothing.
      for (int i = 0; i < options_.forming_per_thread; ++i) start_next_room();
    });
  }

  void play(int all_rooms) {
    // Posted, so that the rooms are touched on the thread that runs their connections and not on
    // the caller's.
    thread_.post([this, all_rooms] {
      // Every room of every thread at its own point of the interval.
      const auto step = std::chrono::duration_cast<Clock::duration>(options_.turn_interval) / all_rooms;
      // The index counts over the whole run: with an interval of 1000 ms and 4 rooms the step is
      // 250 ms, and room 3 begins at 750 ms.
      for (auto& room : rooms_) room->play(step * room->index());
    });
  }

  void stop() { thread_.stop(); }

  ThreadStats& stats() { return stats_; }

 private:
  void run_at(Clock::time_point when, std::function<void()> job) {
    auto timer = std::make_shared<asio::steady_timer>(thread_.io(), when);
    // The handler holds the timer by shared pointer, since destroying the timer on return from
    // here would cancel the wait. A cancelled wait arrives with an error and skips the job.
    timer->async_wait([timer, job = std::move(job)](boost::system::error_code ec) {
      if (!ec) job();
    });
  }

  void start_next_room() {
    if (next_room_ < rooms_.size()) rooms_[next_room_++]->start();
  }

  const LoadOptions& options_;
  ThreadStats stats_;
  bench_load::ClientThread thread_;
  RoomEnvironment env_;
  // Declared after the thread: the rooms' connections go before its io_context does.
  std::vector<std::unique_ptr<LoadRoom>> rooms_;
  std::size_t next_room_ = 0;
};

LoadThread::LoadThread(const LoadOptions& options, const net::WsUrl& url, const std::atomic<bool>& measuring,
                       std::atomic<int>& seated)
    : impl_(std::make_unique<Impl>(options, url, measuring, seated)) {}

// The thread must be joined before the rooms are destroyed, or a handler could still be running on
// them. Stopping a second time is harmless.
LoadThread::~LoadThread() { stop(); }

void LoadThread::add_room(int index, int seats) { impl_->add_room(index, seats); }
void LoadThread::start() { impl_->start(); }
void LoadThread::play(int all_rooms) { impl_->play(all_rooms); }
void LoadThread::stop() { impl_->stop(); }
ThreadStats& LoadThread::stats() { return impl_->stats(); }

}  // namespace game_load
