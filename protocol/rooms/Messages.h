#pragma once
// What the room and chat service and its clients say to each other, written once. Every message
// is one WebSocket text frame holding a JSON object whose "type" names it; the other keys are the
// fields listed beside each type. Requests go from the client to the service, events back. A
// client speaks to the room service on kRoomsPath and to the chat service on kChatPath, each its
// own connection, and signs in first on either.

#include <array>
#include <string_view>

namespace protocol::rooms {

inline constexpr std::string_view kRoomsPath = "/rooms";
inline constexpr std::string_view kChatPath = "/chat";

// The key every message carries.
inline constexpr std::string_view kType = "type";

namespace request {
// Both services. user_id, token: custom authentication. Answer: authenticated, or disconnected.
inline constexpr std::string_view authenticate = "authenticate";

// Room service. Answers: joined_lobby then room_list; room_list again whenever the list changes.
inline constexpr std::string_view join_lobby = "join_lobby";
// name (empty or absent: the service names it), max_players, properties, lobby_properties,
// player_ttl_ms, empty_room_ttl_ms, open, visible (all but max_players may be left out).
// Answers: created then joined, or join_failed.
inline constexpr std::string_view create_room = "create_room";
// expected, max_players (0: any). Answers: joined, or join_failed.
inline constexpr std::string_view join_random = "join_random";
// name. Answers: joined, or join_failed.
inline constexpr std::string_view join_room = "join_room";
// name: takes back the place kept after a lost connection. Answers: joined, or join_failed.
inline constexpr std::string_view rejoin = "rejoin";
// Answer: left.
inline constexpr std::string_view leave = "leave";
// changes (a null value removes the key). Answer: properties_changed to every member, or error.
inline constexpr std::string_view set_properties = "set_properties";
// open / visible. No answer unless refused (error).
inline constexpr std::string_view set_open = "set_open";
inline constexpr std::string_view set_visible = "set_visible";
// code (0 to 199), content (any JSON), reliable, cache ("none" or "room"). Reaches the other
// members as event; refused with error.
inline constexpr std::string_view raise_event = "raise_event";
// user_ids. Answer: friend_list.
inline constexpr std::string_view find_friends = "find_friends";

// Chat service. channels. Answer: subscribed.
inline constexpr std::string_view subscribe = "subscribe";
// to, message. The receiver (when online) and the sender both get private_message.
inline constexpr std::string_view private_message = "private_message";
// status. Everyone who follows this user gets status_update.
inline constexpr std::string_view set_status = "set_status";
// user_ids: follows them. Answer: status_update for each one online now, and on every change.
inline constexpr std::string_view add_friends = "add_friends";
}  // namespace request

namespace event {
// user_id.
inline constexpr std::string_view authenticated = "authenticated";
// reason (a code below), message: the service closes the connection after it.
inline constexpr std::string_view disconnected = "disconnected";
// request (the type refused), code, message: a request refused; nothing changed.
inline constexpr std::string_view error = "error";

inline constexpr std::string_view joined_lobby = "joined_lobby";
// rooms: [{name, player_count, max_players, open, properties}], visible rooms in creation order
// with their lobby-listed properties only.
inline constexpr std::string_view room_list = "room_list";
inline constexpr std::string_view created = "created";
// room: {name, max_players, open, visible, properties, players: [{actor, user_id, active}],
// master_actor, local_actor}, entry ("created", "joined", "rejoined"). The cached events follow
// as event, in the order they were raised.
inline constexpr std::string_view joined = "joined";
// kind ("create", "random", "by_name", "rejoin"), code, message.
inline constexpr std::string_view join_failed = "join_failed";
// actor, user_id, rejoined.
inline constexpr std::string_view player_entered = "player_entered";
// actor, user_id, may_rejoin (it lost its connection and keeps its place for now).
inline constexpr std::string_view player_left = "player_left";
// actor.
inline constexpr std::string_view master_switched = "master_switched";
// code, content, sender (its actor number).
inline constexpr std::string_view room_event = "event";
// changed: the keys that changed with their new values (null: removed).
inline constexpr std::string_view properties_changed = "properties_changed";
// The room is left; back on the master server.
inline constexpr std::string_view left = "left";
// friends: [{user_id, online, room}] in the order asked (room absent when in none).
inline constexpr std::string_view friend_list = "friend_list";

// channels.
inline constexpr std::string_view subscribed = "subscribed";
// sender, to, message.
inline constexpr std::string_view private_message = "private_message";
// user, status.
inline constexpr std::string_view status_update = "status_update";
}  // namespace event

namespace field {
inline constexpr std::string_view user_id = "user_id";
inline constexpr std::string_view token = "token";
inline constexpr std::string_view reason = "reason";
inline constexpr std::string_view message = "message";
inline constexpr std::string_view request = "request";
inline constexpr std::string_view code = "code";
inline constexpr std::string_view kind = "kind";
inline constexpr std::string_view name = "name";
inline constexpr std::string_view max_players = "max_players";
inline constexpr std::string_view player_count = "player_count";
inline constexpr std::string_view properties = "properties";
inline constexpr std::string_view lobby_properties = "lobby_properties";
inline constexpr std::string_view player_ttl_ms = "player_ttl_ms";
inline constexpr std::string_view empty_room_ttl_ms = "empty_room_ttl_ms";
inline constexpr std::string_view open = "open";
inline constexpr std::string_view visible = "visible";
inline constexpr std::string_view expected = "expected";
inline constexpr std::string_view changes = "changes";
inline constexpr std::string_view changed = "changed";
inline constexpr std::string_view content = "content";
inline constexpr std::string_view reliable = "reliable";
inline constexpr std::string_view cache = "cache";
inline constexpr std::string_view user_ids = "user_ids";
inline constexpr std::string_view rooms = "rooms";
inline constexpr std::string_view room = "room";
inline constexpr std::string_view entry = "entry";
inline constexpr std::string_view players = "players";
inline constexpr std::string_view actor = "actor";
inline constexpr std::string_view active = "active";
inline constexpr std::string_view master_actor = "master_actor";
inline constexpr std::string_view local_actor = "local_actor";
inline constexpr std::string_view rejoined = "rejoined";
inline constexpr std::string_view may_rejoin = "may_rejoin";
inline constexpr std::string_view sender = "sender";
inline constexpr std::string_view friends = "friends";
inline constexpr std::string_view online = "online";
inline constexpr std::string_view channels = "channels";
inline constexpr std::string_view to = "to";
inline constexpr std::string_view user = "user";
inline constexpr std::string_view status = "status";
}  // namespace field

// Values of the cache field.
namespace cache {
inline constexpr std::string_view none = "none";
inline constexpr std::string_view room = "room";
}  // namespace cache

// Values of join_failed's kind.
namespace join_kind {
inline constexpr std::string_view create = "create";
inline constexpr std::string_view random = "random";
inline constexpr std::string_view by_name = "by_name";
inline constexpr std::string_view rejoin = "rejoin";
}  // namespace join_kind

// The codes of error, join_failed and disconnected.
namespace code {
// Refusals of the room model: a request's argument or the room's state.
inline constexpr std::string_view invalid = "invalid";
inline constexpr std::string_view name_taken = "name_taken";
inline constexpr std::string_view not_found = "not_found";
inline constexpr std::string_view full = "full";
inline constexpr std::string_view closed = "closed";
inline constexpr std::string_view already_member = "already_member";
inline constexpr std::string_view no_match = "no_match";
inline constexpr std::string_view not_in_room = "not_in_room";
inline constexpr std::string_view too_large = "too_large";
inline constexpr std::string_view cache_full = "cache_full";
inline constexpr std::string_view rate_limited = "rate_limited";
inline constexpr std::string_view too_many_rooms = "too_many_rooms";
// Refusals of the service: the message or the connection.
inline constexpr std::string_view bad_message = "bad_message";              // not JSON, no known type, a field wrong
inline constexpr std::string_view message_too_large = "message_too_large";  // the frame passes the service's bound
inline constexpr std::string_view not_authenticated = "not_authenticated";  // a request before authenticate
inline constexpr std::string_view already_authenticated = "already_authenticated";
inline constexpr std::string_view authentication_refused = "authentication_refused";  // bad or expired token
inline constexpr std::string_view wrong_user = "wrong_user";      // the token speaks for another user id
inline constexpr std::string_view replaced = "replaced";          // the same user id signed in elsewhere
inline constexpr std::string_view service_full = "service_full";  // the service holds its most clients
inline constexpr std::string_view shutting_down = "shutting_down";

// Every code above, for those that count or map them.
inline constexpr std::array<std::string_view, 21> kAll = {
    invalid, name_taken, not_found, full, closed, already_member, no_match, not_in_room, too_large, cache_full,
    rate_limited, too_many_rooms, bad_message, message_too_large, not_authenticated, already_authenticated,
    authentication_refused, wrong_user, replaced, service_full, shutting_down};
}  // namespace code

// Bounds both sides know.
inline constexpr int kMaxEventCode = 199;
inline constexpr int kMaxChatStatus = 255;
// The chat statuses the service itself publishes: on sign-in and when the connection goes.
inline constexpr int kChatOffline = 0;
inline constexpr int kChatOnline = 2;

}  // namespace protocol::rooms
