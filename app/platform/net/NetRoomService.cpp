/*
 * Turns calls into requests on link_ and incoming messages into changes of the local room state,
 * followed by listener callbacks. A request method returning true means only that the request went
 * out; the outcome arrives later through handle. State is updated before listeners are told, so a
 * callback can query the service and see the new situation. The name in last_room_ outlives a lost
 * connection, which is what lets reconnect_and_rejoin find its way back.
 */
#include "app/platform/net/NetRoomService.h"

#include <algorithm>
#include <limits>
#include <map>

#include "common/Log.h"
#include "protocol/rooms/Messages.h"

namespace net {

namespace wire = protocol::rooms;
namespace field = wire::field;
using services::JoinError;
using services::JoinKind;
using services::RoomListener;

namespace {

// The largest possible length, for text fields that need no limit of their own.
constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();
// Bounded by 32 bits rather than 64 so that the casts to int below keep the value.
constexpr std::int64_t kAnyInt = std::numeric_limits<std::int32_t>::max();

// Anything other than the three named kinds, an unknown word included, counts as joining by name.
JoinKind join_kind(std::string_view kind) {
  if (kind == wire::join_kind::create) return JoinKind::create;
  if (kind == wire::join_kind::random) return JoinKind::random;
  if (kind == wire::join_kind::rejoin) return JoinKind::rejoin;
  return JoinKind::by_name;
}

// Codes outside the table become invalid_options, so a listener still gets an answer to a failure
// this table does not know.
JoinError join_error(std::string_view code) {
  static const std::map<std::string_view, JoinError> errors{{wire::code::no_match, JoinError::no_match},
                                                            {wire::code::not_found, JoinError::not_found},
                                                            {wire::code::full, JoinError::full},
                                                            {wire::code::closed, JoinError::closed},
                                                            {wire::code::name_taken, JoinError::name_taken},
                                                            {wire::code::already_member, JoinError::already_member}};
  auto found = errors.find(code);
  return found == errors.end() ? JoinError::invalid_options : found->second;
}

}  // namespace

// The link's events capture this, which ties them to this one object.
NetRoomService::NetRoomService(std::string url, std::shared_ptr<IoThread> io, services::Deliver deliver)
    : link_(std::move(url), std::move(io), std::move(deliver),
            ServiceLink::Events{[this] { signed_in(); }, [this](const wire::Message& message) { handle(message); },
                                [this](ServiceLink::End end) { ended(end); }}) {}

bool NetRoomService::connect(const std::string& user_id, const std::string& token) {
  if (link_.state() != ServiceLink::State::down) return false;
  if (!link_.connect(user_id, token)) return false;
  // Remembered only once the link has accepted the attempt; reconnect and reconnect_and_rejoin
  // sign in with them again.
  user_id_ = user_id;
  token_ = token;
  // A fresh sign-in must not lead back to a room from an earlier one.
  last_room_.clear();
  rejoin_on_sign_in_ = false;
  return true;
}

void NetRoomService::disconnect() {
  if (link_.state() == ServiceLink::State::down) return;
  // close raises no ended event, so on_disconnected has to be dispatched from here. The room is
  // forgotten first, so listeners already see none, though its name stays available for a rejoin.
  link_.close();
  forget_room();
  dispatch([](RoomListener& l) { l.on_disconnected(services::DisconnectCause::client_request); });
}

// Needs the link down and a remembered room. The rejoin request itself waits until signed_in,
// since the link refuses to send before then.
bool NetRoomService::reconnect_and_rejoin() {
  if (link_.state() != ServiceLink::State::down || last_room_.empty()) return false;
  rejoin_on_sign_in_ = link_.connect(user_id_, token_);
  return rejoin_on_sign_in_;
}

// An empty user_id_ means connect has never succeeded in starting, so there are no credentials to
// reuse.
bool NetRoomService::reconnect() {
  if (link_.state() != ServiceLink::State::down || user_id_.empty()) return false;
  rejoin_on_sign_in_ = false;
  return link_.connect(user_id_, token_);
}

bool NetRoomService::join_lobby() {
  if (!is_connected() || room_) return false;
  return link_.send(wire::request::join_lobby, {});
}

bool NetRoomService::create_room(const std::string& name, const services::RoomOptions& options) {
  if (!can_enter_room()) return false;
  boost::json::object request{{field::max_players, options.max_players},
                              {field::properties, options.properties},
                              {field::lobby_properties, wire::string_array(options.lobby_properties)},
                              {field::player_ttl_ms, options.player_ttl_ms},
                              {field::empty_room_ttl_ms, options.empty_room_ttl_ms}};
  // The name field is left out entirely when the caller gives none, instead of being sent as empty
  // text.
  if (!name.empty()) request[field::name] = name;
  return link_.send(wire::request::create_room, std::move(request));
}

bool NetRoomService::join_random_room(const boost::json::object& expected, int max_players) {
  if (!can_enter_room()) return false;
  return link_.send(wire::request::join_random, {{field::expected, expected}, {field::max_players, max_players}});
}

bool NetRoomService::join_room(const std::string& name) {
  if (!can_enter_room()) return false;
  return link_.send(wire::request::join_room, {{field::name, name}});
}

// The local room goes at once, without waiting for the service; on_connected follows when left
// arrives.
void NetRoomService::leave_room() {
  if (!room_) return;
  link_.send(wire::request::leave, {});
  leaving_ = true;
  room_.reset();
  // Cleared after leaving by choice, so that a later connection loss does not offer this room for
  // a rejoin. With room_ already empty, forget_room will not put the name back.
  last_room_.clear();
}

// Only the request goes out here. The local properties change when properties_changed comes in, so
// room_properties shows the old values until then.
bool NetRoomService::set_room_properties(const boost::json::object& changes) {
  return room_ && link_.send(wire::request::set_properties, {{field::changes, changes}});
}

bool NetRoomService::set_room_open(bool open) {
  return room_ && link_.send(wire::request::set_open, {{field::open, open}});
}

bool NetRoomService::set_room_visible(bool visible) {
  return room_ && link_.send(wire::request::set_visible, {{field::visible, visible}});
}

bool NetRoomService::raise_event(int code, const boost::json::value& content, bool reliable,
                                 services::EventCache cache) {
  // Both ends of the range are allowed, 0 and kMaxEventCode; handle applies the same range to
  // events coming in.
  if (!room_ || code < 0 || code > wire::kMaxEventCode) return false;
  return link_.send(wire::request::raise_event,
                    {{field::code, code},
                     {field::content, content},
                     {field::reliable, reliable},
                     {field::cache, cache == services::EventCache::room ? wire::cache::room : wire::cache::none}});
}

// Works in or out of a room; being signed in is enough, and the link checks that.
bool NetRoomService::find_friends(const std::vector<std::string>& user_ids) {
  return link_.send(wire::request::find_friends, {{field::user_ids, wire::string_array(user_ids)}});
}

// Players who left but may rejoin stay in room_->players as inactive and are skipped here. With
// actors 1, 2 (inactive) and 3, the result holds 1 and 3.
std::vector<services::RoomPlayer> NetRoomService::players() const {
  std::vector<services::RoomPlayer> active;
  if (!room_) return active;
  for (const auto& player : room_->players) {
    if (player.active) active.push_back({player.actor, player.user_id});
  }
  return active;
}

void NetRoomService::signed_in() {
  // The exchange uses the flag up, so one reconnect_and_rejoin causes at most one rejoin.
  // Listeners do not get on_connected on this path: either joined brings them into the room, or
  // join_failed reports the failure and then on_connected.
  if (std::exchange(rejoin_on_sign_in_, false) && !last_room_.empty()) {
    link_.send(wire::request::rejoin, {{field::name, last_room_}});
    return;
  }
  dispatch([](RoomListener& l) { l.on_connected(); });
}

void NetRoomService::ended(ServiceLink::End end) {
  // Must come before the dispatch, so that a listener calling reconnect_and_rejoin from
  // on_disconnected finds the room's name in last_room_.
  forget_room();
  rejoin_on_sign_in_ = false;
  const auto cause = end == ServiceLink::End::authentication_refused ? services::DisconnectCause::authentication_refused
                                                                     : services::DisconnectCause::connection_lost;
  dispatch([cause](RoomListener& l) { l.on_disconnected(cause); });
}

// Connection, lobby and join messages come first because they matter without a room; the guard
// after them drops room events when there is no room or it is being left. Unknown types fall
// through without effect.
void NetRoomService::handle(const wire::Message& message) {
  namespace event = wire::event;
  const std::string& type = message.type;
  if (type == event::left) {
    // Being out of a room is reported with the same callback as a completed sign-in.
    leaving_ = false;
    return dispatch([](RoomListener& l) { l.on_connected(); });
  }
  if (type == event::joined_lobby) {
    in_lobby_ = true;
    return dispatch([](RoomListener& l) { l.on_joined_lobby(); });
  }
  if (type == event::room_list) return room_list(message);
  if (type == event::friend_list) return friend_list(message);
  if (type == event::created) {
    // Only noted here, as the room's contents come with joined, which then dispatches
    // on_created_room.
    created_ = true;
    return;
  }
  if (type == event::joined) return joined(message);
  if (type == event::join_failed) return join_failed(message);
  // The rest belongs to the room this device is in.
  if (!room_ || leaving_) return;
  wire::FieldReader fields(message.body);
  if (type == event::player_entered) return player_entered(message);
  if (type == event::player_left) return player_left(message);
  if (type == event::master_switched) {
    const int actor = static_cast<int>(fields.integer(field::actor, 0, kAnyInt));
    // The reader is checked once after its fields are read and before anything is changed or
    // dispatched, so a malformed message leaves the room as it was.
    if (!fields.ok()) return;
    room_->master_actor = actor;
    return dispatch([actor](RoomListener& l) { l.on_master_switched(actor); });
  }
  if (type == event::room_event) {
    const int code = static_cast<int>(fields.integer(field::code, 0, wire::kMaxEventCode));
    const boost::json::value content = fields.optional_value(field::content);
    const int sender = static_cast<int>(fields.integer(field::sender, 0, kAnyInt));
    if (!fields.ok()) return;
    return dispatch([&](RoomListener& l) { l.on_event(code, content, sender); });
  }
  if (type == event::properties_changed) {
    const boost::json::object changed = fields.optional_object(field::changed);
    if (!fields.ok()) return;
    for (const auto& [key, value] : changed) {
      // A null value deletes its key. With {a: 1, b: 2} and changes {a: null, b: 3}, the room ends
      // up with {b: 3}, while listeners receive the changes themselves, null included.
      if (value.is_null()) {
        room_->properties.erase(key);
      } else {
        room_->properties[key] = value;
      }
    }
    return dispatch([&changed](RoomListener& l) { l.on_room_properties_changed(changed); });
  }
}

// Replaces the whole local room with the state in the message. An unreadable one is logged and
// changes nothing, flags included.
void NetRoomService::joined(const wire::Message& message) {
  const auto* room = message.body.if_contains(field::room);
  auto state = room != nullptr && room->is_object() ? wire::read_room_state(room->get_object())
                                                    : ludo::Result<wire::RoomState>(ludo::error("no room"));
  if (!state) {
    ludo::logf("rooms: a joined message without a readable room: {}", state.error());
    return;
  }
  room_ = std::move(state).value();
  last_room_ = room_->name;
  leaving_ = false;
  // The flags are cleared as they are read, before any callback runs. Listeners hear of leaving
  // the lobby first, then of creating the room, then of joining it; the first two only when they
  // apply.
  const bool created = std::exchange(created_, false);
  if (std::exchange(in_lobby_, false)) dispatch([](RoomListener& l) { l.on_left_lobby(); });
  if (created) dispatch([](RoomListener& l) { l.on_created_room(); });
  dispatch([](RoomListener& l) { l.on_joined_room(); });
}

void NetRoomService::join_failed(const wire::Message& message) {
  wire::FieldReader fields(message.body);
  const JoinKind kind = join_kind(fields.optional_text(field::kind, 16));
  const JoinError code = join_error(fields.optional_text(field::code, 64));
  const std::string why = fields.optional_text(field::message, kAnyLength);
  created_ = false;
  // A room that refused a rejoin is not tried again; other kinds of failure leave the remembered
  // name alone.
  if (kind == JoinKind::rejoin) last_room_.clear();
  dispatch([&](RoomListener& l) { l.on_join_failed(kind, code, why); });
  // A failed rejoin lands back on the master server.
  if (kind == JoinKind::rejoin && is_connected() && !room_) dispatch([](RoomListener& l) { l.on_connected(); });
}

void NetRoomService::player_entered(const wire::Message& message) {
  wire::FieldReader fields(message.body);
  const services::RoomPlayer player{static_cast<int>(fields.integer(field::actor, 1, kAnyInt)),
                                    fields.text(field::user_id, kAnyLength)};
  if (!fields.ok()) return;
  auto& players = room_->players;
  // A returning player may still be listed as inactive, so the old entry goes first and the actor
  // appears once.
  std::erase_if(players, [&](const wire::Player& p) { return p.actor == player.actor; });
  // Keeps the list ordered by actor, which upper_bound relies on. With 1, 2 and 4 present, actor 3
  // goes in front of 4.
  players.insert(std::upper_bound(players.begin(), players.end(), player.actor,
                                  [](int actor, const wire::Player& p) { return actor < p.actor; }),
                 wire::Player{player.actor, player.user_id, true});
  dispatch([&player](RoomListener& l) { l.on_player_entered(player); });
}

void NetRoomService::player_left(const wire::Message& message) {
  wire::FieldReader fields(message.body);
  services::RoomPlayer player{static_cast<int>(fields.integer(field::actor, 1, kAnyInt)),
                              fields.text(field::user_id, kAnyLength)};
  player.inactive = fields.optional_flag(field::may_rejoin, false);
  if (!fields.ok()) return;
  auto& players = room_->players;
  // A player who may rejoin keeps the entry, marked inactive; otherwise it is erased. Either way
  // listeners get on_player_left, with the inactive flag telling the cases apart.
  if (player.inactive) {
    for (auto& p : players) {
      if (p.actor == player.actor) p.active = false;
    }
  } else {
    std::erase_if(players, [&](const wire::Player& p) { return p.actor == player.actor; });
  }
  dispatch([&player](RoomListener& l) { l.on_player_left(player); });
}

void NetRoomService::room_list(const wire::Message& message) {
  auto listings = wire::read_listings(message.body);
  if (!listings) {
    ludo::logf("rooms: a room list that cannot be read: {}", listings.error());
    return;
  }
  // A readable message replaces the whole list; an unreadable one leaves the previous list
  // standing.
  room_list_.clear();
  for (auto& listing : *listings) {
    room_list_.push_back({listing.name, listing.player_count, listing.max_players, listing.open, listing.properties});
  }
  // Listeners get a copy, so the list they are walking stays intact if a callback causes
  // room_list_ to change. Outside the lobby the list is stored but not announced.
  const auto rooms_now = room_list_;
  if (in_lobby_) dispatch([&rooms_now](RoomListener& l) { l.on_room_list(rooms_now); });
}

void NetRoomService::friend_list(const wire::Message& message) {
  auto entries = wire::read_friends(message.body);
  if (!entries) {
    ludo::logf("rooms: a friend list that cannot be read: {}", entries.error());
    return;
  }
  // Each answer replaces the previous friends rather than adding to them.
  friends_.clear();
  for (const auto& entry : *entries) friends_.push_back({entry.user_id, entry.online});
  const auto found = friends_;
  dispatch([&found](RoomListener& l) { l.on_friend_list(found); });
}

void NetRoomService::forget_room() {
  // Without a room the older name is kept. After losing room A, a reconnect attempt that also
  // fails still leaves A in last_room_ for the next try.
  if (room_) last_room_ = room_->name;
  room_.reset();
  created_ = false;
  leaving_ = false;
  in_lobby_ = false;
}

}  // namespace net
