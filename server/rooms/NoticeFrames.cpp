/*
 * Builds the protocol frames the hubs send; it holds no state and sends nothing itself. frame_of
 * passes a notice to the frame_for overload of its type, while the other public functions turn
 * lists, refusals and closings into frames directly. All of them end in wire::write_message, which
 * takes an event name and its fields.
 */
#include "server/rooms/NoticeFrames.h"

#include <boost/json/array.hpp>
#include <type_traits>

#include "protocol/rooms/Messages.h"
#include "protocol/rooms/Shapes.h"
#include "protocol/rooms/Wire.h"

namespace rooms_server {
namespace {

namespace wire = protocol::rooms;
namespace field = wire::field;

std::string_view entry_name(rooms::Entry entry) {
  switch (entry) {
    case rooms::Entry::created: return "created";
    case rooms::Entry::joined: return "joined";
    case rooms::Entry::rejoined: return "rejoined";
  }
  // Only a value outside the enum gets here, and it is reported as a plain join.
  return "joined";
}

wire::RoomState state_of(const rooms::RoomView& view) {
  // The initializers go by position, so their order must follow the fields of RoomState. The empty
  // braces stand for the players, filled in below.
  wire::RoomState state{view.name, view.max_members,  view.open,       view.visible, view.properties,
                        {},        view.master_actor, view.local_actor};
  // Members are listed whether active or not; the flag tells the client which they are.
  for (const auto& member : view.members) state.players.push_back({member.actor, member.user_id, member.active});
  return state;
}

std::string frame_for(const rooms::Joined& joined) {
  return wire::write_message(wire::event::joined, {{field::room, wire::to_json(state_of(joined.room))},
                                                   {field::entry, entry_name(joined.entry)}});
}

std::string frame_for(const rooms::MemberEntered& entered) {
  return wire::write_message(wire::event::player_entered, {{field::actor, entered.member.actor},
                                                           {field::user_id, entered.member.user_id},
                                                           {field::rejoined, entered.rejoined}});
}

std::string frame_for(const rooms::MemberLeft& left) {
  return wire::write_message(
      wire::event::player_left,
      {{field::actor, left.member.actor}, {field::user_id, left.member.user_id}, {field::may_rejoin, left.may_rejoin}});
}

std::string frame_for(const rooms::MasterSwitched& switched) {
  return wire::write_message(wire::event::master_switched, {{field::actor, switched.actor}});
}

std::string frame_for(const rooms::PropertiesChanged& changed) {
  return wire::write_message(wire::event::properties_changed, {{field::changed, changed.changed}});
}

std::string frame_for(const rooms::EventDelivered& event) {
  return wire::write_message(
      wire::event::room_event,
      {{field::code, event.code}, {field::content, event.content}, {field::sender, event.sender_actor}});
}

}  // namespace

std::string frame_of(const rooms::NoticeBody& body) {
  // The overload is chosen at compile time for each type the variant can hold, so a notice type
  // added to NoticeBody needs a frame_for of its own.
  return std::visit([](const auto& notice) { return frame_for(notice); }, body);
}

std::string room_list_frame(const std::vector<rooms::RoomListing>& rooms) {
  // With no rooms the frame is still built, carrying an empty array.
  boost::json::array list;
  for (const auto& room : rooms) {
    list.push_back(wire::to_json(wire::Listing{room.name, room.members, room.max_members, room.open, room.properties}));
  }
  return wire::write_message(wire::event::room_list, {{field::rooms, std::move(list)}});
}

std::string friend_list_frame(const std::vector<rooms::FriendPlace>& places, const std::vector<bool>& online) {
  boost::json::array list;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // The two lists are parallel: entry i of both must mean the same friend, and online needs at
    // least as many entries as places. Places for a and b with online {true, false} show a as
    // signed in and b as not.
    list.push_back(wire::to_json(wire::FriendEntry{places[i].user_id, online[i], places[i].room}));
  }
  return wire::write_message(wire::event::friend_list, {{field::friends, std::move(list)}});
}

std::string error_frame(std::string_view request, std::string_view code, const std::string& why) {
  return wire::write_message(wire::event::error,
                             {{field::request, request}, {field::code, code}, {field::message, why}});
}

std::string disconnected_frame(std::string_view code, const std::string& why) {
  // The code travels in the reason field here, not in the code field as in error_frame.
  return wire::write_message(wire::event::disconnected, {{field::reason, code}, {field::message, why}});
}

}  // namespace rooms_server
