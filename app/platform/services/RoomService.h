#pragma once
// The hosted realtime room service: sign-in, lobby, rooms with properties, events between the
// members of a room, a room cache and friends' online flags. Callbacks run on the frame loop; an
// answer to this device's own request may come before the request returns.

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <vector>

namespace services {

// A member of the current room. Actor numbers start at 1 and stay with the member when it rejoins.
struct RoomPlayer {
  int actor = 0;
  std::string user_id;
  // In on_player_left: the member lost its connection and keeps its place for the room's player
  // time-to-live, so it may come back; false when it left for good.
  bool inactive = false;
};

// A room as the lobby lists it: only the lobby-visible properties are carried.
struct RoomInfo {
  std::string name;
  int player_count = 0;
  int max_players = 0;  // 0: no limit
  bool open = true;
  boost::json::object properties;
};

struct RoomOptions {
  int max_players = 0;  // 0: no limit; at most 255
  boost::json::object properties;
  std::vector<std::string> lobby_properties;  // keys of `properties` the lobby lists and random joins match
  int player_ttl_ms = 0;      // a member who loses the connection may rejoin this long; 0: it leaves at once
  int empty_room_ttl_ms = 0;  // a room without active members stays this long; 0: it closes at once
};

struct FriendInfo {
  std::string user_id;
  bool online = false;
};

enum class JoinKind { create, random, by_name, rejoin };

enum class JoinError { no_match, not_found, full, closed, name_taken, already_member, invalid_options };

enum class DisconnectCause { client_request, connection_lost, authentication_refused };

// Who stores a raised event: nobody (members present now get it) or the room, which also gives it
// to members who join or rejoin later.
enum class EventCache { none, room };

// Callbacks of the room service; each has an empty default so a listener takes only what it needs.
class RoomListener {
 public:
  virtual ~RoomListener() = default;
  // Signed in and on the master server (also after leaving a room).
  virtual void on_connected() {}
  virtual void on_joined_lobby() {}
  // Joining a room leaves the lobby.
  virtual void on_left_lobby() {}
  // The lobby's rooms, sent after joining the lobby and whenever they change.
  virtual void on_room_list(const std::vector<RoomInfo>& /*rooms*/) {}
  // This device created the room; on_joined_room follows.
  virtual void on_created_room() {}
  // This device is in the room (created, joined or rejoined); cached events follow.
  virtual void on_joined_room() {}
  virtual void on_join_failed(JoinKind /*kind*/, JoinError /*code*/, const std::string& /*message*/) {}
  virtual void on_player_entered(const RoomPlayer& /*player*/) {}
  virtual void on_player_left(const RoomPlayer& /*player*/) {}
  virtual void on_master_switched(int /*new_master_actor*/) {}
  virtual void on_event(int /*code*/, const boost::json::value& /*content*/, int /*sender_actor*/) {}
  // The keys that changed, with their new values (null: removed).
  virtual void on_room_properties_changed(const boost::json::object& /*changed*/) {}
  virtual void on_friend_list(const std::vector<FriendInfo>& /*friends*/) {}
  virtual void on_disconnected(DisconnectCause /*cause*/) {}
};

class RoomService {
 public:
  virtual ~RoomService() = default;

  // Listeners hear every callback until removed.
  virtual void add_listener(RoomListener& listener) = 0;
  virtual void remove_listener(RoomListener& listener) = 0;

  // Signs in with custom authentication; on_connected, or on_disconnected(authentication_refused).
  // False (and no answer) when already connected or connecting.
  virtual bool connect(const std::string& user_id, const std::string& token) = 0;
  // Closes the connection; on_disconnected(client_request). A member of a room stays in it,
  // inactive, for the room's player time-to-live.
  virtual void disconnect() = 0;
  // After a disconnection: signs in again as before and rejoins the last room (on_joined_room, or
  // on_join_failed(rejoin) then on_connected). False when there is nothing to rejoin or already connected.
  virtual bool reconnect_and_rejoin() = 0;
  // After a disconnection: signs in again as before; on_connected. False when never connected or
  // already connected.
  virtual bool reconnect() = 0;
  // Seconds the connection survives while the app is in the background.
  virtual void set_background_timeout(double seconds) = 0;

  // on_joined_lobby, then on_room_list. False when not on the master server or in a room.
  virtual bool join_lobby() = 0;
  // Creates a room, named by the service when `name` is empty; on_created_room and on_joined_room,
  // or on_join_failed(create). False when not on the master server or already in a room.
  virtual bool create_room(const std::string& name, const RoomOptions& options) = 0;
  // Joins the first open, visible, non-full room whose lobby properties hold `expected` and whose
  // size is `max_players` (0: any); on_joined_room or on_join_failed(random). False as create_room.
  virtual bool join_random_room(const boost::json::object& expected, int max_players) = 0;
  // on_joined_room or on_join_failed(by_name). False as create_room.
  virtual bool join_room(const std::string& name) = 0;
  // Leaves the room for good; on_connected follows once back on the master server.
  virtual void leave_room() = 0;

  // Merges `changes` into the room's properties (a null value removes the key); every member gets
  // on_room_properties_changed. False when not in a room.
  virtual bool set_room_properties(const boost::json::object& changes) = 0;
  // A closed room takes no new members; a hidden one is not listed or joined at random. False when
  // not in a room.
  virtual bool set_room_open(bool open) = 0;
  virtual bool set_room_visible(bool visible) = 0;
  // Sends an event to the other members (never back to the sender). False when not in a room or
  // `code` is outside 0..199.
  virtual bool raise_event(int code, const boost::json::value& content, bool reliable, EventCache cache) = 0;
  // Asks for the online flags of `user_ids`; on_friend_list. False when not connected.
  virtual bool find_friends(const std::vector<std::string>& user_ids) = 0;

  virtual bool is_connected() const = 0;
  virtual bool in_lobby() const = 0;
  virtual bool in_room() const = 0;
  virtual std::string user_id() const = 0;
  // The lobby's rooms as last listed.
  virtual std::vector<RoomInfo> room_list() const = 0;
  // The answer of the last find_friends.
  virtual std::vector<FriendInfo> friends() const = 0;

  // The current room; empty values while not in one.
  virtual std::string room_name() const = 0;
  virtual int max_players() const = 0;
  virtual int local_actor() const = 0;
  virtual int master_actor() const = 0;
  virtual bool is_master() const = 0;
  // Active members in actor order, this device included.
  virtual std::vector<RoomPlayer> players() const = 0;
  virtual boost::json::object room_properties() const = 0;
};

}  // namespace services
