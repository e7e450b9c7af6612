/*
 * Lets a test compare the content and order of room callbacks with a single list match.
 * RoomRecorder stays registered with one service for its whole life and asks that service for
 * details while a callback runs. The name_of overloads supply the words for enum values, and
 * take() hands over the lines and starts a new list. Event contents are kept separately, because
 * the lines show only code and sender.
 */
#pragma once
// A room listener that writes down every callback as a short line, for tests of the room hub.

#include <fmt/format.h>

#include <boost/json/serialize.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/services/RoomService.h"

namespace testing_support {

// There is no default case, so a compiler can warn when a new kind lacks a name; the last return
// covers values outside the enum.
inline const char* name_of(services::JoinKind kind) {
  switch (kind) {
    case services::JoinKind::create:
      return "create";
    case services::JoinKind::random:
      return "random";
    case services::JoinKind::by_name:
      return "by_name";
    case services::JoinKind::rejoin:
      return "rejoin";
  }
  return "?";
}

// Tests match these words literally, as in "join failed by_name full", so a changed word breaks
// their expectations.
inline const char* name_of(services::JoinError code) {
  switch (code) {
    case services::JoinError::no_match:
      return "no_match";
    case services::JoinError::not_found:
      return "not_found";
    case services::JoinError::full:
      return "full";
    case services::JoinError::closed:
      return "closed";
    case services::JoinError::name_taken:
      return "name_taken";
    case services::JoinError::already_member:
      return "already_member";
    case services::JoinError::invalid_options:
      return "invalid_options";
  }
  return "?";
}

inline const char* name_of(services::DisconnectCause cause) {
  switch (cause) {
    case services::DisconnectCause::client_request:
      return "client_request";
    case services::DisconnectCause::connection_lost:
      return "connection_lost";
    case services::DisconnectCause::authentication_refused:
      return "authentication_refused";
  }
  return "?";
}

// Holds its own copy of the content, so a test can read it after the callback has ended.
struct ReceivedEvent {
  int code = 0;
  boost::json::value content;
  int sender = 0;
};

class RoomRecorder : public services::RoomListener {
 public:
  // Registers in the body, when lines and events already exist, so a callback can be recorded from
  // then on.
  explicit RoomRecorder(services::RoomService& service) : service_(service) { service_.add_listener(*this); }
  RoomRecorder(const RoomRecorder&) = delete;
  RoomRecorder& operator=(const RoomRecorder&) = delete;
  // The service must outlive the recorder, so declare it first when both are members of one
  // object.
  ~RoomRecorder() override { service_.remove_listener(*this); }

  void on_connected() override { lines.push_back("connected"); }
  void on_joined_lobby() override { lines.push_back("joined lobby"); }
  void on_left_lobby() override { lines.push_back("left lobby"); }
  void on_room_list(const std::vector<services::RoomInfo>& rooms) override {
    lines.push_back(fmt::format("room list {}", rooms.size()));
  }
  void on_created_room() override { lines.push_back("created"); }
  void on_joined_room() override {
    // Name and actor come from the service, which must have set them before this callback; an
    // example is "joined room-1 as 2".
    lines.push_back(fmt::format("joined {} as {}", service_.room_name(), service_.local_actor()));
  }
  // The message text is left out, so its wording can change without touching the expected lines.
  void on_join_failed(services::JoinKind kind, services::JoinError code, const std::string& /*message*/) override {
    lines.push_back(fmt::format("join failed {} {}", name_of(kind), name_of(code)));
  }
  void on_player_entered(const services::RoomPlayer& p) override {
    lines.push_back(fmt::format("entered {} {}", p.actor, p.user_id));
  }
  void on_player_left(const services::RoomPlayer& p) override {
    lines.push_back(fmt::format("left {} {}{}", p.actor, p.user_id, service_.is_master() ? " (I am master)" : ""));
  }
  void on_master_switched(int actor) override { lines.push_back(fmt::format("master {}", actor)); }
  void on_event(int code, const boost::json::value& content, int sender) override {
    events.push_back(ReceivedEvent{code, content, sender});
    lines.push_back(fmt::format("event {} from {}", code, sender));
  }
  void on_room_properties_changed(const boost::json::object& changed) override {
    // Keys keep the order of the object and a null value stays visible, as in properties
    // {"m":null,"fp":2}.
    lines.push_back("properties " + boost::json::serialize(changed));
  }
  void on_friend_list(const std::vector<services::FriendInfo>& friends) override {
    // Writes one line per friend, so an empty list leaves no trace.
    for (const auto& f : friends)
      lines.push_back(fmt::format("friend {} {}", f.user_id, f.online ? "online" : "offline"));
  }
  void on_disconnected(services::DisconnectCause cause) override {
    lines.push_back(fmt::format("disconnected {}", name_of(cause)));
  }

  // The lines so far, forgotten afterwards.
  std::vector<std::string> take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
  // Not cleared by take(), so its size counts events since the recorder was made.
  std::vector<ReceivedEvent> events;

 private:
  services::RoomService& service_;
};

}  // namespace testing_support
