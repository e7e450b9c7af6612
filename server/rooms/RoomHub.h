#pragma once
// The room service: the room model's directory behind the signed-in connections of its path.
// Reads each request, asks the directory, answers the requester and delivers the notices to
// the members; republishes the lobby to those in it whenever the list changed. Runs on one
// strand; time comes from the clock it is given.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "rooms/Directory.h"
#include "server/rooms/Hub.h"
#include "server/rooms/RoomsMetrics.h"
#include "server/rooms/SignedInClients.h"

namespace rooms_server {

class RoomHub final : public Hub {
 public:
  using Clock = std::function<rooms::Millis()>;

  RoomHub(const rooms::Limits& limits, Clock clock, RoomsMetrics& metrics);

  void signed_in(const std::string& user, const PortPtr& port) override;
  void request(const PortPtr& port, const protocol::rooms::Message& message) override;
  void gone(const PortPtr& port) override;
  void shut_down() override;

  // Ages members and rooms to now.
  void expire();
  // When expire() next has work; nothing while nothing ages. Asks every room: call it only after
  // take_deadline_moved() said so.
  std::optional<rooms::Millis> next_deadline() const { return directory_.next_deadline(); }
  // Whether a member came, went or aged out since the last call (the only steps that move the
  // deadline: events and properties do not); clears the mark.
  bool take_deadline_moved() { return std::exchange(deadline_moved_, false); }

 private:
  using Handler = void (RoomHub::*)(const std::string& user, const protocol::rooms::Message& message);

  void join_lobby(const std::string& user, const protocol::rooms::Message& message);
  void create_room(const std::string& user, const protocol::rooms::Message& message);
  void join_random(const std::string& user, const protocol::rooms::Message& message);
  void join_room(const std::string& user, const protocol::rooms::Message& message);
  void rejoin(const std::string& user, const protocol::rooms::Message& message);
  void leave(const std::string& user, const protocol::rooms::Message& message);
  void set_properties(const std::string& user, const protocol::rooms::Message& message);
  void set_open(const std::string& user, const protocol::rooms::Message& message);
  void set_visible(const std::string& user, const protocol::rooms::Message& message);
  using FlagSetter = rooms::Result<void> (rooms::Directory::*)(std::string_view user, bool value);
  void set_flag(const std::string& user, const protocol::rooms::Message& message, std::string_view key,
                FlagSetter setter);
  void raise_event(const std::string& user, const protocol::rooms::Message& message);
  void find_friends(const std::string& user, const protocol::rooms::Message& message);

  // Answers a join request: the notices, or join_failed of `kind`.
  void answer_join(const std::string& user, std::string_view kind, rooms::Result<rooms::Notices> outcome);
  void refuse(const std::string& user, std::string_view request, std::string_view code, const std::string& why);
  void refuse_join(const std::string& user, std::string_view kind, std::string_view code, const std::string& why);
  void deliver(const rooms::Notices& notices);
  // The connection of `user` is gone: it stays in its room for the player time-to-live.
  void drop(const std::string& user);
  // After every step: the lobby to those in it when it changed, the gauges.
  void settle();

  rooms::Directory directory_;
  Clock clock_;
  RoomsMetrics& metrics_;
  SignedInClients clients_;
  std::set<std::string, std::less<>> in_lobby_;
  std::uint64_t published_revision_ = 0;
  bool deadline_moved_ = false;
  const std::map<std::string_view, Handler> handlers_;
};

}  // namespace rooms_server
