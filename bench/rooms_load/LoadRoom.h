#pragma once
// One room of the load: its first member creates it by name once signed in, the others join it
// by name as soon as it exists and they are signed in; when all have joined it counts as seated.

#include <memory>
#include <string>
#include <vector>

#include "Member.h"
#include "ThreadContext.h"

namespace rooms_load {

class LoadRoom {
 public:
  // `first_member` numbers its first member among all members of the run.
  LoadRoom(ThreadContext& context, int index, int size, int first_member);

  // Connects every member.
  void start();
  // Every member raises events from its own point of the interval on.
  void raise_events(Clock::time_point start);

  // From the members, as the service answers them.
  void authenticated(int seat);
  void joined(int seat);

 private:
  void join(int seat);

  ThreadContext& context_;
  const std::string name_;
  const int size_;
  const int first_member_;
  std::vector<std::unique_ptr<Member>> members_;
  std::vector<bool> waiting_;  // signed in, not yet asked to join
  bool created_ = false;
  int joined_ = 0;
};

}  // namespace rooms_load
