/*
 * Makes the test thread the frame loop for clients of a live service. Each client gets a function
 * that posts its callbacks to queue_, and they run when pump_until() or pump_a_while() drains that
 * queue. Whatever a test reads from a device or raw client is thus as fresh as the last pump.
 * signed_in_device(), raw_client() and next_of() pump by themselves, and all of them need start()
 * to have been called.
 */
#include "tests/server/rooms/RoomsFixture.h"

#include <fmt/format.h>

#include "protocol/rooms/Messages.h"
#include "tests/interop/Eventually.h"

namespace rooms_test {

namespace wire = protocol::rooms;


// The callbacks hold `this`. socket_ is the last member, so the flags and the message queue exist
// before it and outlast it.
RawClient::RawClient(std::shared_ptr<net::IoThread> io, net_test::DeliveryQueue& queue, const std::string& url)
    : socket_(
          std::move(io), [&queue](std::function<void()> job) { queue.post(std::move(job)); },
          net::JsonSocket::Events{[this](net::JsonSocket::ConnectionId) { open = true; },
                                  [this](net::JsonSocket::ConnectionId, std::string frame) {
                                    auto message = wire::read_message(frame);
                                    // A failed ASSERT leaves only this callback: the frame is
                                    // reported and not stored, and the test goes on.
                                    ASSERT_TRUE(message.ok()) << frame;
                                    received.push_back(std::move(message).value());
                                  },
                                  [this](net::JsonSocket::ConnectionId, const std::string&) { closed = true; }},
          net::JsonSocket::Options{.max_frame_bytes = 16'000'000}) {
  socket_.open(net::WsUrl::parse(url).value());
}

void RawClient::send(std::string_view type, boost::json::object fields) {
  send_text(wire::write_message(type, std::move(fields)));
}

RoomsFixture::RoomsFixture() : live_(scratch_folder("ludo-rooms-tests")) {}

RoomsFixture::~RoomsFixture() {
  // The adapters go while the service is still up, and before io_ and queue_, which they use.
  devices_.clear();
  live_.stop();
}

RoomDevice& RoomsFixture::new_device() {
  // A deque keeps references to its elements valid when more are added at the end, so tests can
  // hold several devices, and each adapter its listener.
  RoomDevice& device = devices_.emplace_back();
  device.rooms = std::make_unique<net::NetRoomService>(
      url(wire::kRoomsPath), io_, [this](std::function<void()> job) { queue_.post(std::move(job)); });
  device.rooms->add_listener(device.heard);
  return device;
}

RoomDevice& RoomsFixture::signed_in_device(const std::string& user) {
  RoomDevice& device = new_device();
  EXPECT_TRUE(device.rooms->connect(user, token_for("user:" + user)));
  EXPECT_TRUE(pump_until([&] { return device.heard.connected == 1; })) << user << " did not sign in";
  return device;
}

std::unique_ptr<net::NetChat> RoomsFixture::chat_client() {
  return std::make_unique<net::NetChat>(url(wire::kChatPath), io_,
                                        [this](std::function<void()> job) { queue_.post(std::move(job)); });
}

std::unique_ptr<RawClient> RoomsFixture::raw_client(std::string_view path, const std::string& user) {
  auto client = std::make_unique<RawClient>(io_, queue_, url(path));
  EXPECT_TRUE(pump_until([&] { return client->open; }));
  if (!user.empty()) {
    client->send(wire::request::authenticate,
                 {{wire::field::user_id, user}, {wire::field::token, token_for("user:" + user)}});
    EXPECT_TRUE(next_of(*client, wire::event::authenticated).has_value()) << user << " did not sign in";
  }
  return client;
}

std::optional<wire::Message> RoomsFixture::next_of(RawClient& client, std::string_view type) {
  std::optional<wire::Message> found;
  pump_until([&] {
    // Stops at the match, so later messages wait for the next call. With a, joined, b received,
    // asking for joined drops a, returns joined and leaves b.
    while (!client.received.empty() && !found) {
      if (client.received.front().type == type) found = client.received.front();
      client.received.pop_front();
    }
    return found.has_value();
  });
  return found;
}

bool RoomsFixture::pump_until(const std::function<bool()>& condition) {
  return interop::eventually(
      [&] {
        // Drained before the check, so the condition sees everything delivered so far.
        queue_.drain();
        return condition();
      },
      kWait);
}

void RoomsFixture::pump_a_while() {
  interop::eventually(
      [&] {
        queue_.drain();
        // Never satisfied, so the loop runs for the whole 200 ms.
        return false;
      },
      std::chrono::milliseconds(200));
}

}  // namespace rooms_test
