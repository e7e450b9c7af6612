#pragma once
// The room and chat service for real (LiveRooms), and what drives it: the app's network adapters, whose callbacks are recorded, and a raw JSON WebSocket for messages no
// adapter would send. The test thread is the frame loop.

#include <gtest/gtest.h>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/net/IoThread.h"
#include "app/platform/net/JsonSocket.h"
#include "app/platform/net/NetChat.h"
#include "app/platform/net/NetRoomService.h"
#include "protocol/rooms/Wire.h"
#include "tests/app/platform/net/DeliveryQueue.h"
#include "tests/server/rooms/LiveRooms.h"

namespace rooms_test {

// Every callback of one device's room service, as it came.
class RoomRecorder : public services::RoomListener {
 public:
  struct Event {
    int code = 0;
    boost::json::value content;
    int sender = 0;
  };
  struct JoinFailure {
    services::JoinKind kind;
    services::JoinError code;
  };

  void on_connected() override { ++connected; }
  void on_joined_lobby() override { ++joined_lobby; }
  void on_room_list(const std::vector<services::RoomInfo>& rooms) override { room_lists.push_back(rooms); }
  void on_created_room() override { ++created; }
  void on_joined_room() override { ++joined; }
  void on_join_failed(services::JoinKind kind, services::JoinError code, const std::string&) override {
    join_failures.push_back({kind, code});
  }
  void on_player_entered(const services::RoomPlayer& player) override { entered.push_back(player); }
  void on_player_left(const services::RoomPlayer& player) override { left.push_back(player); }
  void on_master_switched(int actor) override { masters.push_back(actor); }
  void on_event(int code, const boost::json::value& content, int sender) override {
    events.push_back({code, content, sender});
  }
  void on_room_properties_changed(const boost::json::object& changed) override { property_changes.push_back(changed); }
  void on_friend_list(const std::vector<services::FriendInfo>& found) override { friend_lists.push_back(found); }
  void on_disconnected(services::DisconnectCause cause) override { disconnects.push_back(cause); }

  int connected = 0;
  int joined_lobby = 0;
  int created = 0;
  int joined = 0;
  std::vector<std::vector<services::RoomInfo>> room_lists;
  std::vector<JoinFailure> join_failures;
  std::vector<services::RoomPlayer> entered;
  std::vector<services::RoomPlayer> left;
  std::vector<int> masters;
  std::vector<Event> events;
  std::vector<boost::json::object> property_changes;
  std::vector<std::vector<services::FriendInfo>> friend_lists;
  std::vector<services::DisconnectCause> disconnects;
};

// One device's room service and what it heard.
struct RoomDevice {
  std::unique_ptr<net::NetRoomService> rooms;
  RoomRecorder heard;
};

// A JSON WebSocket that sends whatever the test writes and keeps every message the service sends.
class RawClient {
 public:
  RawClient(std::shared_ptr<net::IoThread> io, net_test::DeliveryQueue& queue, const std::string& url);
  void send_text(std::string text) { socket_.send(std::move(text)); }
  void send(std::string_view type, boost::json::object fields);

  bool open = false;
  bool closed = false;
  std::deque<protocol::rooms::Message> received;

 private:
  net::JsonSocket socket_;
};

class RoomsFixture : public testing::Test {
 protected:
  static constexpr std::chrono::milliseconds kWait{5000};

  RoomsFixture();
  ~RoomsFixture() override;

  // Starts the service with these settings changed (port, folder and keys are the fixture's).
  void start(const std::function<void(rooms_server::RoomsSettings&)>& adjust = {}) { live_.start(adjust); }
  std::string token_for(const std::string& subject, std::int64_t lifetime = 3600) const {
    return live_.token_for(subject, lifetime);
  }
  std::string url(std::string_view path) const { return live_.url(path); }

  // A device signed in as `user` (on_connected heard).
  RoomDevice& signed_in_device(const std::string& user);
  // A device not connected yet.
  RoomDevice& new_device();
  std::unique_ptr<net::NetChat> chat_client();
  // A raw connection to `path`, open; signed in as `user` unless empty.
  std::unique_ptr<RawClient> raw_client(std::string_view path, const std::string& user);
  // The next message of `type` the raw client got, dropping those before it; none in time: nothing.
  std::optional<protocol::rooms::Message> next_of(RawClient& client, std::string_view type);

  // Runs the frame loop until `condition` holds; false when it does not within kWait.
  bool pump_until(const std::function<bool()>& condition);
  // Runs the frame loop for a moment, for tests that look for something that must not come.
  void pump_a_while();

  net_test::DeliveryQueue queue_;  // first: it outlives what posts to it
  std::shared_ptr<net::IoThread> io_ = std::make_shared<net::IoThread>();
  LiveRooms live_;
  std::deque<RoomDevice> devices_;
};

}  // namespace rooms_test
