/*
 * Runs rooms in memory for the services signed in to it. A client record names the room its
 * service is in, while the room's member entry points back to the service, so the two have to
 * change together. Creating, joining and rejoining end in enter; leaving and signing out go
 * through drop_member. Both tell the other active members and then publish the lobby list. Time
 * moves only through advance, so nothing expires between its calls.
 */
#include "app/platform/headless/HeadlessRoomHub.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/platform/headless/HeadlessRoomService.h"

namespace headless {
namespace {

constexpr int kMaxRoomSize = 255;

}  // namespace

// Works on top-level keys: a nested object in `changes` replaces the old one whole. Merging {b:
// null, c: 3} into {a: 1, b: 2} leaves {a: 1, c: 3}, and a null for a missing key has no effect.
void HeadlessRoomHub::merge(boost::json::object& properties, const boost::json::object& changes) {
  for (const auto& [key, value] : changes) {
    if (value.is_null()) {
      properties.erase(key);
    } else {
      properties[key] = value;
    }
  }
}

// The count covers active members, so a room with three active and one inactive shows 3 although
// four places are taken.
services::RoomInfo HeadlessRoomHub::info_of(const Room& room, bool lobby_only) {
  services::RoomInfo info{.name = room.name,
                          .player_count = 0,
                          .max_players = room.options.max_players,
                          .open = room.open,
                          .properties = {}};
  for (const Member& m : room.members) info.player_count += m.client != nullptr ? 1 : 0;
  const auto& listed = room.options.lobby_properties;
  for (const auto& [key, value] : room.options.properties) {
    if (!lobby_only || std::find(listed.begin(), listed.end(), key) != listed.end()) info.properties[key] = value;
  }
  return info;
}

void HeadlessRoomHub::advance(double seconds) {
  if (seconds <= 0) return;
  const std::size_t before = rooms_.size();
  for (Room& room : rooms_) {
    std::erase_if(room.members, [&](Member& m) {
      if (m.client != nullptr) return false;
      m.inactive_seconds += seconds;
      // With a time-to-live of 5000 ms, two steps of 2 s give 4000 and keep the member; a third
      // gives 6000 and removes it.
      return m.inactive_seconds * 1000.0 >= room.options.player_ttl_ms;
    });
  }
  std::erase_if(rooms_, [&](Room& room) {
    // A master of 0 means that nobody is active. Inactive members don't hold a room open, so it
    // can expire before their places do.
    if (room.master_actor != 0) return false;
    room.empty_seconds += seconds;
    return room.empty_seconds * 1000.0 >= room.options.empty_room_ttl_ms;
  });
  // Removing inactive members changes nothing in the lobby list, as they weren't counted there; a
  // removed room does.
  if (rooms_.size() != before) publish_room_list();
}

std::vector<services::RoomInfo> HeadlessRoomHub::rooms() const {
  std::vector<services::RoomInfo> all;
  for (const Room& room : rooms_) all.push_back(info_of(room, false));
  return all;
}

bool HeadlessRoomHub::sign_in(HeadlessRoomService& service, const std::string& user_id, const std::string& token) {
  const bool accepted = accept_login ? accept_login(user_id, token) : !user_id.empty() && !token.empty();
  // A service that is already signed in keeps its record and user id, and gets no second one.
  if (accepted && client_of(service) == nullptr)
    clients_.push_back(Client{.service = &service, .user_id = user_id, .in_lobby = false, .room = {}});
  return accepted;
}

void HeadlessRoomHub::sign_out(HeadlessRoomService& service) {
  // Has to come before the erase, because room_of finds the room through the client record.
  if (Room* room = room_of(service)) drop_member(*room, service, true);
  std::erase_if(clients_, [&](const Client& c) { return c.service == &service; });
}

// The current list is the return value; later ones arrive through notify_room_list until the
// client enters a room.
std::vector<services::RoomInfo> HeadlessRoomHub::join_lobby(HeadlessRoomService& service) {
  if (Client* client = client_of(service)) client->in_lobby = true;
  return lobby_list();
}

// The service must be signed in, since its client record is dereferenced without a check. A
// max_players of 0 is valid and means no limit.
HeadlessRoomHub::JoinOutcome HeadlessRoomHub::create(HeadlessRoomService& service, const std::string& name,
                                                     const services::RoomOptions& options) {
  if (options.max_players < 0 || options.max_players > kMaxRoomSize) {
    return JoinFailure{services::JoinError::invalid_options, fmt::format("max players must be 0 to {}", kMaxRoomSize)};
  }
  if (options.player_ttl_ms < 0 || options.empty_room_ttl_ms < 0) {
    return JoinFailure{services::JoinError::invalid_options, "time-to-live values must not be negative"};
  }
  std::string room_name = name;
  // Without a requested name, numbers are tried until one is free: if room-1 exists and the
  // counter is 0, the result is room-2. A requested name skips the loop and can fail as taken
  // below.
  while (room_name.empty() || (name.empty() && room_named(room_name) != nullptr)) {
    room_name = fmt::format("room-{}", ++rooms_named_);
  }
  if (room_named(room_name) != nullptr) {
    return JoinFailure{services::JoinError::name_taken, fmt::format("a room named {} exists", room_name)};
  }
  // Growing the vector can move the rooms, so a Room pointer or reference taken earlier must not
  // be used after this.
  Room& room = rooms_.emplace_back();
  room.name = room_name;
  room.options = options;
  return enter(room, *client_of(service));
}

// Takes the first fitting room in creation order. A max_players of 0 accepts rooms of any size,
// and an empty `expected` matches every listing. The service must be signed in.
HeadlessRoomHub::JoinOutcome HeadlessRoomHub::join_random(HeadlessRoomService& service,
                                                          const boost::json::object& expected, int max_players) {
  Client& client = *client_of(service);
  for (Room& room : rooms_) {
    // Passes over rooms where the user still has an inactive place; those are entered through
    // rejoin.
    if (!room.visible || refusal(room, client.user_id)) continue;
    if (max_players != 0 && room.options.max_players != max_players) continue;
    // Matching uses the lobby view, so a wanted key that the room has but doesn't list in
    // lobby_properties is no match.
    const services::RoomInfo listed = info_of(room, true);
    const bool matches = std::all_of(expected.begin(), expected.end(), [&](const auto& wanted) {
      const auto* value = listed.properties.if_contains(wanted.key());
      return value != nullptr && *value == wanted.value();
    });
    if (matches) return enter(room, client);
  }
  return JoinFailure{services::JoinError::no_match, "no open room matches"};
}

// Visibility isn't checked, so a hidden room can be joined by whoever knows its name.
HeadlessRoomHub::JoinOutcome HeadlessRoomHub::join_named(HeadlessRoomService& service, const std::string& name) {
  Room* room = room_named(name);
  if (room == nullptr) return JoinFailure{services::JoinError::not_found, fmt::format("no room named {}", name)};
  Client& client = *client_of(service);
  if (auto refused = refusal(*room, client.user_id)) return *refused;
  return enter(*room, client);
}

HeadlessRoomHub::JoinOutcome HeadlessRoomHub::rejoin(HeadlessRoomService& service, const std::string& name) {
  const JoinFailure gone{services::JoinError::not_found, fmt::format("no place to rejoin in room {}", name)};
  Room* room = room_named(name);
  if (room == nullptr) return gone;
  Client& client = *client_of(service);
  // The search goes by user id because an inactive member no longer points to a service. Neither
  // the open flag nor the size is checked: the place was kept and counted all along.
  auto member = std::find_if(room->members.begin(), room->members.end(),
                             [&](const Member& m) { return m.user_id == client.user_id; });
  if (member == room->members.end()) return gone;
  if (member->client != nullptr) {
    return JoinFailure{services::JoinError::already_member, fmt::format("already a member of room {}", name)};
  }
  // Must be set before enter, which looks members up by service. Found there, the member keeps its
  // old actor number; otherwise it would be added a second time.
  member->client = &service;
  return enter(*room, client);
}

void HeadlessRoomHub::leave(HeadlessRoomService& service) {
  // Gives the place up at once, whatever the player time-to-live. The room name is cleared
  // afterwards because room_of needs it here.
  if (Room* room = room_of(service)) drop_member(*room, service, false);
  if (Client* client = client_of(service)) client->room.clear();
}

void HeadlessRoomHub::set_properties(HeadlessRoomService& service, const boost::json::object& changes) {
  Room* room = room_of(service);
  if (room == nullptr) return;
  merge(room->options.properties, changes);
  for (const Member& m : room->members) {
    // The caller is left out because its service merges the same changes into its own copy.
    if (m.client != nullptr && m.client != &service) m.client->notify_properties(changes);
  }
  publish_room_list();
}

// A closed room stays in the lobby list with its flag down. Newcomers are refused, but a member
// with an inactive place can still rejoin.
void HeadlessRoomHub::set_open(HeadlessRoomService& service, bool open) {
  if (Room* room = room_of(service)) room->open = open;
  publish_room_list();
}

// Hiding takes the room out of the lobby list and random matching, and leaves its members where
// they are.
void HeadlessRoomHub::set_visible(HeadlessRoomService& service, bool visible) {
  if (Room* room = room_of(service)) room->visible = visible;
  publish_room_list();
}

void HeadlessRoomHub::raise(HeadlessRoomService& service, int code, const boost::json::value& content,
                            services::EventCache cache) {
  Room* room = room_of(service);
  if (room == nullptr) return;
  const auto sender =
      std::find_if(room->members.begin(), room->members.end(), [&](const Member& m) { return m.client == &service; });
  if (sender == room->members.end()) return;
  // The cache lasts as long as the room. A member that rejoins gets all of it again, including
  // events it received before it dropped out.
  if (cache == services::EventCache::room) room->cache.push_back(CachedEvent{code, content, sender->actor});
  for (const Member& m : room->members) {
    if (m.client != nullptr && m.client != &service) m.client->notify_event(code, content, sender->actor);
  }
}

// Gives one entry per requested id, in the same order. Being signed in counts as online, in a room
// or not.
std::vector<services::FriendInfo> HeadlessRoomHub::friends(const std::vector<std::string>& user_ids) const {
  std::vector<services::FriendInfo> found;
  for (const std::string& id : user_ids) {
    const bool online = std::any_of(clients_.begin(), clients_.end(), [&](const Client& c) { return c.user_id == id; });
    found.push_back(services::FriendInfo{.user_id = id, .online = online});
  }
  return found;
}

// The pointer holds until clients_ next gains or loses a record.
HeadlessRoomHub::Client* HeadlessRoomHub::client_of(const HeadlessRoomService& service) {
  auto it = std::find_if(clients_.begin(), clients_.end(), [&](const Client& c) { return c.service == &service; });
  return it == clients_.end() ? nullptr : &*it;
}

HeadlessRoomHub::Room* HeadlessRoomHub::room_named(const std::string& name) {
  auto it = std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& r) { return r.name == name; });
  return it == rooms_.end() ? nullptr : &*it;
}

// Goes by the stored name, which stays valid when rooms_ moves its elements.
HeadlessRoomHub::Room* HeadlessRoomHub::room_of(const HeadlessRoomService& service) {
  const Client* client = client_of(service);
  return client == nullptr || client->room.empty() ? nullptr : room_named(client->room);
}

// Membership is tested first, so a member of a closed or full room is told already_member.
std::optional<HeadlessRoomHub::JoinFailure> HeadlessRoomHub::refusal(const Room& room,
                                                                     const std::string& user_id) const {
  const bool member =
      std::any_of(room.members.begin(), room.members.end(), [&](const Member& m) { return m.user_id == user_id; });
  if (member)
    return JoinFailure{services::JoinError::already_member, fmt::format("already a member of room {}", room.name)};
  if (!room.open) return JoinFailure{services::JoinError::closed, fmt::format("room {} is closed", room.name)};
  // Inactive members keep their places for a rejoin.
  const int max = room.options.max_players;
  // With a limit of 4, three active members and one inactive make the room full.
  if (max != 0 && static_cast<int>(room.members.size()) >= max) {
    return JoinFailure{services::JoinError::full, fmt::format("room {} is full", room.name)};
  }
  return std::nullopt;
}

HeadlessRoomHub::RoomView HeadlessRoomHub::enter(Room& room, Client& client) {
  auto member = std::find_if(room.members.begin(), room.members.end(),
                             [&](const Member& m) { return m.client == client.service; });
  if (member == room.members.end()) {
    // Numbers aren't reused: after actors 1 and 2, if 2 leaves for good, the next member is 3.
    room.members.push_back(Member{.actor = room.next_actor++, .user_id = client.user_id, .client = client.service});
    member = std::prev(room.members.end());
  }
  const services::RoomPlayer entered{member->actor, member->user_id};
  // Applies to the first member, and also to whoever enters a room that had nobody active left.
  if (room.master_actor == 0) room.master_actor = entered.actor;
  client.room = room.name;
  // Cleared before the list is published, so the entering client isn't sent it.
  client.in_lobby = false;
  for (const Member& m : room.members) {
    if (m.client != nullptr && m.client != client.service) m.client->notify_entered(entered);
  }
  publish_room_list();
  return view(room, entered.actor);
}

HeadlessRoomHub::RoomView HeadlessRoomHub::view(const Room& room, int local_actor) const {
  RoomView v{.name = room.name,
             .max_players = room.options.max_players,
             .properties = room.options.properties,
             .players = {},
             .master_actor = room.master_actor,
             .local_actor = local_actor,
             .cache = room.cache};
  for (const Member& m : room.members) {
    if (m.client != nullptr) v.players.push_back(services::RoomPlayer{m.actor, m.user_id, false});
  }
  // The service inserts later arrivals by binary search, which needs this order.
  std::sort(v.players.begin(), v.players.end(), [](const auto& a, const auto& b) { return a.actor < b.actor; });
  return v;
}

void HeadlessRoomHub::drop_member(Room& room, const HeadlessRoomService& service, bool keep_inactive) {
  auto member =
      std::find_if(room.members.begin(), room.members.end(), [&](const Member& m) { return m.client == &service; });
  if (member == room.members.end()) return;
  // With a player time-to-live of 0, a lost connection costs the place just as leaving does.
  const bool stays = keep_inactive && room.options.player_ttl_ms > 0;
  // Copied now, as the erase below ends the life of the member entry.
  const services::RoomPlayer left{member->actor, member->user_id, stays};
  if (stays) {
    member->client = nullptr;
    member->inactive_seconds = 0;
  } else {
    room.members.erase(member);
  }
  if (room.master_actor == left.actor) {
    room.master_actor = 0;
    for (const Member& m : room.members) {
      // The lowest active actor number takes over: if master 1 goes while 2 is inactive and 3 and
      // 5 are active, 3 becomes master. With nobody active the master stays 0.
      if (m.client != nullptr && (room.master_actor == 0 || m.actor < room.master_actor)) room.master_actor = m.actor;
    }
    // Members learn of the new master before the departure, so is_master() is right in on_player_left.
    for (const Member& m : room.members) {
      if (m.client != nullptr && room.master_actor != 0) m.client->notify_master(room.master_actor);
    }
  }
  for (const Member& m : room.members) {
    if (m.client != nullptr) m.client->notify_left(left);
  }
  // Nobody is active, so the empty time starts from zero. A time-to-live of 0 removes the room
  // here instead of at the next advance; `room` must not be used after that.
  if (room.master_actor == 0) {
    room.empty_seconds = 0;
    if (room.options.empty_room_ttl_ms == 0) remove_room(room.name);
  }
  publish_room_list();
}

void HeadlessRoomHub::remove_room(const std::string& name) {
  std::erase_if(rooms_, [&](const Room& r) { return r.name == name; });
}

void HeadlessRoomHub::publish_room_list() {
  const auto list = lobby_list();
  for (const Client& c : clients_) {
    if (c.in_lobby) c.service->notify_room_list(list);
  }
}

// Closed and full rooms are listed too; just hidden ones are left out.
std::vector<services::RoomInfo> HeadlessRoomHub::lobby_list() const {
  std::vector<services::RoomInfo> list;
  for (const Room& room : rooms_) {
    if (room.visible) list.push_back(info_of(room, true));
  }
  return list;
}

}  // namespace headless
