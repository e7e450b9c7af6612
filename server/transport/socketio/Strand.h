#pragma once
// A strand of the server's threads: jobs posted to one strand never run at the same time and run
// in posting order, so state confined to a strand (a room, a table) needs no lock. Copyable;
// every copy is the same strand. Jobs posted after Server::stop() are dropped.

#include <chrono>
#include <functional>
#include <memory>

#include "server/transport/socketio/TimerHandle.h"

namespace transport::socketio {

class Strand {
 public:
  class Impl;
  explicit Strand(std::shared_ptr<Impl> impl);

  // Runs `job` on this strand, after the jobs posted before it.
  void post(std::function<void()> job) const;

  // Runs `job` on this strand once `delay` has passed, unless the handle is cancelled first.
  TimerHandle post_after(std::chrono::milliseconds delay, std::function<void()> job) const;

  // True when called from a job running on this strand.
  bool running_in_this_thread() const;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace transport::socketio
