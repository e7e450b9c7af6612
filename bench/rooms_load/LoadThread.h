#pragma once
// One client thread of the load: an io_context that carries the connections of its rooms, all
// asynchronous. Rooms are brought up a few at a time (the options' forming count), the next one
// as soon as one is full, so sign-ins never pile up on the service.

#include <atomic>
#include <memory>

#include "LoadOptions.h"
#include "ThreadStats.h"
#include "server/auth/IdentityToken.h"

namespace rooms_load {

class LoadThread {
 public:
  // `seated` counts the members of every thread's full rooms.
  LoadThread(const LoadOptions& options, const auth::SecretKey& signing_key, const std::atomic<bool>& measuring,
             std::atomic<int>& seated);
  ~LoadThread();  // stop()s
  LoadThread(const LoadThread&) = delete;
  LoadThread& operator=(const LoadThread&) = delete;

  // Before start(); `first_member` numbers the room's first member among all of the run.
  void add_room(int index, int size, int first_member);
  // Starts the thread and the first rooms.
  void start();
  // Every member starts raising events.
  void raise_events();
  void stop();

  // Its counters (read while it runs), and its latencies once stopped.
  ThreadStats& stats();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rooms_load
