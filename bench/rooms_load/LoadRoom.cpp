/*
 * Brings one room's members from connecting to seated and then sets them raising events. Seat 0
 * creates the room, and the others join once it exists. Members may sign in in any order, so early
 * ones are marked as waiting until seat 0 is in. This state has no lock, so the members' callbacks
 * must come on one thread.
 */
#include "LoadRoom.h"

#include <fmt/format.h>

#include <boost/json/object.hpp>

#include "protocol/rooms/Messages.h"
#include "protocol/rooms/Wire.h"

namespace rooms_load {

namespace wire = protocol::rooms;
namespace field = protocol::rooms::field;

// Room 2 of size 4 with first member 8 is named load-2, and its members load-8 to load-11. The
// members are given a reference to this room, so it must stay at its address.
LoadRoom::LoadRoom(ThreadContext& context, int index, int size, int first_member)
    : context_(context),
      name_(fmt::format("load-{}", index)),
      size_(size),
      first_member_(first_member),
      waiting_(static_cast<std::size_t>(size), false) {
  for (int seat = 0; seat < size; ++seat)
    members_.push_back(std::make_unique<Member>(context, *this, seat, fmt::format("load-{}", first_member + seat)));
}

void LoadRoom::start() {
  for (auto& member : members_) member->connect();
}

void LoadRoom::raise_events(Clock::time_point start) {
  const auto interval = std::chrono::duration_cast<Clock::duration>(context_.options.interval);
  for (int seat = 0; seat < size_; ++seat) {
    // Every member of the run at its own point of the interval, so the load is steady.
    const auto offset = interval * (first_member_ + seat) / context_.options.members;
    members_[static_cast<std::size_t>(seat)]->raise_events_from(start + offset);
  }
}

void LoadRoom::authenticated(int seat) {
  if (seat == 0) {
    members_[0]->send(wire::write_message(wire::request::create_room,
                                          {{field::name, name_}, {field::max_players, size_}, {field::visible, false}}));
    return;
  }
  // Joining by name needs the room to exist; a seat that signs in earlier is picked up in
  // joined(0).
  if (created_) return join(seat);
  waiting_[static_cast<std::size_t>(seat)] = true;
}

void LoadRoom::joined(int seat) {
  if (seat == 0) {
    created_ = true;
    for (int other = 1; other < size_; ++other)
      if (waiting_[static_cast<std::size_t>(other)]) join(other);
  }
  // Seat 0 counts too, through creating the room. The equality reports the room as seated once,
  // when the last member is in.
  if (++joined_ == size_) context_.seated(size_);
}

void LoadRoom::join(int seat) {
  waiting_[static_cast<std::size_t>(seat)] = false;
  members_[static_cast<std::size_t>(seat)]->send(wire::write_message(wire::request::join_room, {{field::name, name_}}));
}

}  // namespace rooms_load
