#pragma once
// One client thread of the load: an io_context that carries the connections of its rooms, all
// asynchronous. Rooms are brought up a few at a time (the options' forming count), the next one
// as soon as one is filled, so sign-ups never pile up on the server.

#include <atomic>
#include <memory>

#include "LoadOptions.h"
#include "LoadStats.h"
#include "app/platform/net/WsUrl.h"

namespace game_load {

class LoadThread {
 public:
  // `seated` counts the members of every thread's filled rooms; `measuring` says when latencies
  // are kept.
  LoadThread(const LoadOptions& options, const net::WsUrl& url, const std::atomic<bool>& measuring,
             std::atomic<int>& seated);
  ~LoadThread();  // stop()s
  LoadThread(const LoadThread&) = delete;
  LoadThread& operator=(const LoadThread&) = delete;

  // Before start().
  void add_room(int index, int seats);
  // Starts the thread and the first rooms.
  void start();
  // Every room starts rolling, each at its own point of the turn interval; `all_rooms` counts
  // the rooms of every thread.
  void play(int all_rooms);
  // Stops the thread; the connections are dropped with it.
  void stop();

  // Its counters (read while it runs), and its latencies once stopped.
  ThreadStats& stats();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace game_load
