#pragma once
// The room service of a headless device, signed in to a HeadlessRoomHub. Answers to its own calls
// come at once; what other devices cause (members entering, events, property changes) and the
// sign-in itself come on the next frame of the app that connected it.

#include <optional>
#include <string>
#include <vector>

#include "app/platform/headless/HeadlessRoomHub.h"
#include "app/platform/headless/Inbox.h"
#include "app/platform/services/ListenerList.h"
#include "app/platform/services/RoomService.h"

namespace headless {

class HeadlessRoomService : public services::RoomService {
 public:
  struct RaisedEvent {
    int code = 0;
    boost::json::value content;
    bool reliable = true;
    services::EventCache cache = services::EventCache::none;
  };

  // The hub must outlive this service.
  explicit HeadlessRoomService(HeadlessRoomHub& hub);
  HeadlessRoomService(const HeadlessRoomService&) = delete;
  HeadlessRoomService& operator=(const HeadlessRoomService&) = delete;
  // Like a phone switched off: a room member stays inactive in its room.
  ~HeadlessRoomService() override;

  void add_listener(services::RoomListener& listener) override { listeners_.add(listener); }
  void remove_listener(services::RoomListener& listener) override { listeners_.remove(listener); }

  bool connect(const std::string& user_id, const std::string& token) override;
  void disconnect() override;
  bool reconnect_and_rejoin() override;
  bool reconnect() override;
  void set_background_timeout(double seconds) override { background_timeout = seconds; }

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

  bool is_connected() const override { return link_ == Link::up; }
  bool in_lobby() const override { return in_lobby_; }
  bool in_room() const override { return room_.has_value(); }
  std::string user_id() const override { return user_id_; }
  std::vector<services::RoomInfo> room_list() const override { return room_list_; }
  std::vector<services::FriendInfo> friends() const override { return friends_; }

  std::string room_name() const override;
  int max_players() const override;
  int local_actor() const override;
  int master_actor() const override;
  bool is_master() const override;
  std::vector<services::RoomPlayer> players() const override;
  boost::json::object room_properties() const override;

  // The network drops: the hub sees this member go (inactive while its room's player time-to-live
  // lasts) and on_disconnected(connection_lost) comes on the next frame. Nothing when not connected.
  void lose_connection();
  // Delivers what is waiting now, for tests that drive the service without an app.
  void deliver_pending() { inbox_.deliver(); }

  double background_timeout = 0;
  std::vector<RaisedEvent> raised;  // every event this device sent, in order

 private:
  friend class HeadlessRoomHub;
  enum class Link { down, connecting, up };

  bool can_enter_room() const { return link_ == Link::up && !room_; }
  void begin_sign_in(bool then_rejoin);
  void finish_sign_in(bool then_rejoin);
  // Applies a join answer: the room view and its callbacks, or on_join_failed.
  void answer_join(services::JoinKind kind, HeadlessRoomHub::JoinOutcome outcome);
  void enter(HeadlessRoomHub::RoomView view, bool created);
  // Forgets the room and the connection after the hub has let this member go.
  void go_offline();
  template <class Call>
  void dispatch(Call&& call) {
    listeners_.each(call);
  }

  // Notices from the hub about other members; each waits in the inbox for the next frame.
  void notify_entered(const services::RoomPlayer& player);
  void notify_left(const services::RoomPlayer& player);
  void notify_master(int actor);
  void notify_event(int code, const boost::json::value& content, int sender_actor);
  void notify_properties(const boost::json::object& changes);
  void notify_room_list(const std::vector<services::RoomInfo>& rooms);

  HeadlessRoomHub& hub_;
  services::ListenerList<services::RoomListener> listeners_;
  Inbox inbox_;
  Link link_ = Link::down;
  std::string user_id_;
  std::string token_;
  bool in_lobby_ = false;
  std::optional<HeadlessRoomHub::RoomView> room_;  // without its cache
  unsigned room_session_ = 0;                      // bumped whenever room_ changes hands
  std::string last_room_;                          // what reconnect_and_rejoin returns to
  std::vector<services::RoomInfo> room_list_;
  std::vector<services::FriendInfo> friends_;
};

}  // namespace headless
