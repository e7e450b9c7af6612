/*
 * Declares a room client that keeps a local picture of connection, lobby and room, and answers
 * queries from it without asking the service. Requests go out through link_, and the private
 * handlers update the picture from the messages that come back before telling listeners_. The
 * order of use is connect, wait for on_connected, then enter a lobby or room; calls made too early
 * return false.
 */
#pragma once
// services::RoomService over the network: the room service's protocol on a ServiceLink. Every
// callback runs on the frame loop; the room as this device sees it is kept from the service's
// events.

#include <optional>
#include <string>
#include <vector>

#include "app/platform/net/ServiceLink.h"
#include "app/platform/services/ListenerList.h"
#include "app/platform/services/RoomService.h"
#include "protocol/rooms/Shapes.h"

namespace net {

class NetRoomService final : public services::RoomService {
 public:
  // `url`: ws://host:port/rooms. `io` empty: a thread of its own.
  NetRoomService(std::string url, std::shared_ptr<IoThread> io, services::Deliver deliver);
  // Copying is ruled out because the link's callbacks hold a pointer to this object.
  NetRoomService(const NetRoomService&) = delete;
  NetRoomService& operator=(const NetRoomService&) = delete;

  void add_listener(services::RoomListener& listener) override { listeners_.add(listener); }
  void remove_listener(services::RoomListener& listener) override { listeners_.remove(listener); }

  bool connect(const std::string& user_id, const std::string& token) override;
  void disconnect() override;
  bool reconnect_and_rejoin() override;
  bool reconnect() override;
  void set_background_timeout(double seconds) override { background_timeout_ = seconds; }

  bool join_lobby() override;
  bool create_room(const std::string& name, const services::RoomOptions& options) override;
  bool join_random_room(const boost::json::object& expected, int max_players) override;
  bool join_room(const std::string& name) override;
  void leave_room() override;

  bool set_room_properties(const boost::json::object& changes) override;
  bool set_room_open(bool open) override;
  bool set_room_visible(bool visible) override;
  bool raise_event(int code, const boost::json::value& content, bool reliable, services::EventCache cache) override;
  bool find_friends(const std::vector<std::string>& user_ids) override;

  // True only after the service has accepted the sign-in, not while the socket is still
  // connecting.
  bool is_connected() const override { return link_.state() == ServiceLink::State::up; }
  bool in_lobby() const override { return in_lobby_; }
  bool in_room() const override { return room_.has_value(); }
  std::string user_id() const override { return user_id_; }
  std::vector<services::RoomInfo> room_list() const override { return room_list_; }
  std::vector<services::FriendInfo> friends() const override { return friends_; }

  // Without a room, these queries answer with empty text, 0 or an empty object instead of failing.
  std::string room_name() const override { return room_ ? room_->name : std::string(); }
  int max_players() const override { return room_ ? room_->max_players : 0; }
  int local_actor() const override { return room_ ? room_->local_actor : 0; }
  int master_actor() const override { return room_ ? room_->master_actor : 0; }
  // The test for a room matters: without one, local_actor and master_actor both give 0 and would
  // compare as equal.
  bool is_master() const override { return room_ && room_->master_actor == room_->local_actor; }
  std::vector<services::RoomPlayer> players() const override;
  boost::json::object room_properties() const override { return room_ ? room_->properties : boost::json::object{}; }

 private:
  // Entering a room requires having left the current one; there is no direct switch.
  bool can_enter_room() const { return is_connected() && !room_; }
  void signed_in();
  void ended(ServiceLink::End end);
  void handle(const protocol::rooms::Message& message);
  void joined(const protocol::rooms::Message& message);
  void join_failed(const protocol::rooms::Message& message);
  void player_entered(const protocol::rooms::Message& message);
  void player_left(const protocol::rooms::Message& message);
  void room_list(const protocol::rooms::Message& message);
  void friend_list(const protocol::rooms::Message& message);
  void forget_room();
  // Calls back on the spot, which is why callers may pass lambdas that capture their locals by
  // reference.
  template <class Call>
  void dispatch(Call&& call) {
    listeners_.each(call);
  }

  ServiceLink link_;
  services::ListenerList<services::RoomListener> listeners_;
  std::string user_id_;
  std::string token_;
  // Set by reconnect_and_rejoin and used up by signed_in.
  bool rejoin_on_sign_in_ = false;
  bool created_ = false;  // the service said created; joined follows
  bool leaving_ = false;  // left is on its way: events of the room left are dropped
  // Ends on joining a room or losing the connection; leaving the room does not restore it.
  bool in_lobby_ = false;
  // Holds a value exactly while this device counts as being in a room, from joined until leaving
  // or disconnection.
  std::optional<protocol::rooms::RoomState> room_;
  std::string last_room_;  // what reconnect_and_rejoin returns to
  // The last list received; it survives a disconnect.
  std::vector<services::RoomInfo> room_list_;
  std::vector<services::FriendInfo> friends_;
  double background_timeout_ = 0;
};

}  // namespace net
