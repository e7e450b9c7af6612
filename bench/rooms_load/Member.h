#pragma once
// One member of the load: its WebSocket to the room service (Beast, on its thread's io_context),
// the frames it sends in order, one write in flight, and the events it raises at the run's rate.
// What the service answers goes to its room; the events of others are timed here.

#include <memory>
#include <string>

#include "ThreadContext.h"

namespace rooms_load {

class LoadRoom;

class Member {
 public:
  Member(ThreadContext& context, LoadRoom& room, int seat, std::string user_id);
  ~Member();
  Member(const Member&) = delete;
  Member& operator=(const Member&) = delete;

  // Connects and signs in; the room hears authenticated.
  void connect();
  void send(std::string frame);
  // Raises an event at `first`, then one every interval.
  void raise_events_from(Clock::time_point first);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rooms_load
