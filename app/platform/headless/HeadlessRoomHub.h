#pragma once
// An in-process room service that several headless devices sign in to, so that the apps of one
// test can meet in a room and exchange events. Its rules are the hosted service's: rooms of a
// limited size matched on their lobby properties, a master client (the first member, replaced by
// the next one when it leaves), events to the other members, a room cache replayed to later
// joiners, and time-to-live values for disconnected members and empty rooms.

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/platform/services/RoomService.h"

namespace headless {

class HeadlessRoomService;

class HeadlessRoomHub {
 public:
  struct CachedEvent {
    int code = 0;
    boost::json::value content;
    int sender_actor = 0;
  };

  // A room as a member sees it right after joining.
  struct RoomView {
    std::string name;
    int max_players = 0;
    boost::json::object properties;
    std::vector<services::RoomPlayer> players;  // active members in actor order
    int master_actor = 0;
    int local_actor = 0;
    std::vector<CachedEvent> cache;
  };

  struct JoinFailure {
    services::JoinError code;
    std::string message;
  };
  using JoinOutcome = std::variant<RoomView, JoinFailure>;

  HeadlessRoomHub() = default;
  HeadlessRoomHub(const HeadlessRoomHub&) = delete;
  HeadlessRoomHub& operator=(const HeadlessRoomHub&) = delete;

  // Custom authentication; unset, any non-empty user id with a non-empty token is let in.
  std::function<bool(const std::string& user_id, const std::string& token)> accept_login;

  // Moves the hub's clock by `seconds`: inactive members past the player time-to-live and rooms
  // without active members past the empty-room time-to-live are removed.
  void advance(double seconds);

  // Every room, hidden ones too, in creation order, with all properties.
  std::vector<services::RoomInfo> rooms() const;

  // Merges property changes as the service does: a null value removes the key.
  static void merge(boost::json::object& properties, const boost::json::object& changes);

 private:
  friend class HeadlessRoomService;

  struct Member {
    int actor = 0;
    std::string user_id;
    HeadlessRoomService* client = nullptr;  // null while inactive
    double inactive_seconds = 0;
  };
  struct Room {
    std::string name;
    services::RoomOptions options;
    bool open = true;
    bool visible = true;
    std::vector<Member> members;  // in joining order
    std::vector<CachedEvent> cache;
    int next_actor = 1;
    int master_actor = 0;  // 0 while nobody is active
    double empty_seconds = 0;
  };
  struct Client {
    HeadlessRoomService* service = nullptr;
    std::string user_id;
    bool in_lobby = false;
    std::string room;
  };

  // The operations of a signed-in client; the service answers its own caller.
  bool sign_in(HeadlessRoomService& service, const std::string& user_id, const std::string& token);
  // Leaves the hub; a room member stays inactive while its room's player time-to-live allows.
  void sign_out(HeadlessRoomService& service);
  std::vector<services::RoomInfo> join_lobby(HeadlessRoomService& service);
  JoinOutcome create(HeadlessRoomService& service, const std::string& name, const services::RoomOptions& options);
  JoinOutcome join_random(HeadlessRoomService& service, const boost::json::object& expected, int max_players);
  JoinOutcome join_named(HeadlessRoomService& service, const std::string& name);
  JoinOutcome rejoin(HeadlessRoomService& service, const std::string& name);
  void leave(HeadlessRoomService& service);
  void set_properties(HeadlessRoomService& service, const boost::json::object& changes);
  void set_open(HeadlessRoomService& service, bool open);
  void set_visible(HeadlessRoomService& service, bool visible);
  void raise(HeadlessRoomService& service, int code, const boost::json::value& content, services::EventCache cache);
  std::vector<services::FriendInfo> friends(const std::vector<std::string>& user_ids) const;

  static services::RoomInfo info_of(const Room& room, bool lobby_only);
  Client* client_of(const HeadlessRoomService& service);
  Room* room_named(const std::string& name);
  Room* room_of(const HeadlessRoomService& service);
  std::optional<JoinFailure> refusal(const Room& room, const std::string& user_id) const;
  RoomView enter(Room& room, Client& client);
  RoomView view(const Room& room, int local_actor) const;
  void drop_member(Room& room, const HeadlessRoomService& service, bool keep_inactive);
  void remove_room(const std::string& name);
  void publish_room_list();
  std::vector<services::RoomInfo> lobby_list() const;

  std::vector<Client> clients_;
  std::vector<Room> rooms_;
  int rooms_named_ = 0;
};

}  // namespace headless
