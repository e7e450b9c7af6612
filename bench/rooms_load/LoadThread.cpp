/*
 * Keeps one client thread's rooms in the order they were added and brings them up in that order.
 * Each room that fills reports through the context's callback, which adds its members to the run's
 * shared count and starts the next room. The room list has no lock, so it must be complete before
 * start().
 */
#include "LoadThread.h"

#include <vector>

#include "LoadRoom.h"
#include "bench/load_common/ClientThread.h"

namespace rooms_load {

class LoadThread::Impl {
 public:
  Impl(const LoadOptions& options, const auth::SecretKey& signing_key, const std::atomic<bool>& measuring,
       std::atomic<int>& seated)
      : options_(options),
        context_{thread_.io(), options, stats_, measuring, signing_key, [this, &seated](int members) {
                   seated += members;
                   start_next_room();
                 }} {}

  void add_room(int index, int size, int first_member) {
    rooms_.push_back(std::make_unique<LoadRoom>(context_, index, size, first_member));
  }

  void start() {
    thread_.start([this] {
      // With a forming count of 4 and ten rooms, rooms 0 to 3 start here and the first of them to
      // fill starts room 4.
      for (int i = 0; i < options_.forming_per_thread; ++i) start_next_room();
    });
  }

  void raise_events() {
    thread_.post([this] {
      // Read when the posted work runs, and shared by all rooms of this thread.
      const auto start = Clock::now();
      for (auto& room : rooms_) room->raise_events(start);
    });
  }

  void stop() { thread_.stop(); }

  ThreadStats& stats() { return stats_; }

 private:
  void start_next_room() {
    // Running past the end is normal: it happens as the last rooms fill, or when the forming count
    // exceeds the rooms.
    if (next_room_ < rooms_.size()) rooms_[next_room_++]->start();
  }

  const LoadOptions& options_;
  ThreadStats stats_;
  bench_load::ClientThread thread_;
  // Declared after `stats_` and `thread_`, because its initialiser refers to both.
  ThreadContext context_;
  // Declared after the thread: the members' connections go before its io_context does.
  std::vector<std::unique_ptr<LoadRoom>> rooms_;
  std::size_t next_room_ = 0;
};

LoadThread::LoadThread(const LoadOptions& options, const auth::SecretKey& signing_key,
                       const std::atomic<bool>& measuring, std::atomic<int>& seated)
    : impl_(std::make_unique<Impl>(options, signing_key, measuring, seated)) {}

// After a full run this is a second stop(); when seating fails it is the only one.
LoadThread::~LoadThread() { stop(); }

void LoadThread::add_room(int index, int size, int first_member) { impl_->add_room(index, size, first_member); }
void LoadThread::start() { impl_->start(); }
void LoadThread::raise_events() { impl_->raise_events(); }
void LoadThread::stop() { impl_->stop(); }
ThreadStats& LoadThread::stats() { return impl_->stats(); }

}  // namespace rooms_load
