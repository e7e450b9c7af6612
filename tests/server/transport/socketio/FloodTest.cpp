// One client's flood of sessions against the real server on loopback: sockets from 127.0.0.1
// that upgrade and go silent, and reopen, while a client from 127.0.0.2 asks to be served.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/interop/Eventually.h"
#include "tests/server/transport/socketio/LoopbackServer.h"

namespace {

using sio_test::RawWebSocket;
using transport::socketio::CloseCause;
using transport::socketio::Refusal;
using transport::socketio::ServerConfig;
using std::chrono::milliseconds;

constexpr const char* kFlooder = "127.0.0.1";
constexpr const char* kPlayer = "127.0.0.2";

class Flood : public sio_test::LoopbackServer {
 protected:
  // The player's session joins the main namespace and is seen by the handler.
  void expect_player_served(std::size_t nth_connection) {
    int status = 0;
    auto player = open_session(kPlayer, &status);
    ASSERT_TRUE(player) << "the player's upgrade was answered " << status;
    player->send_text("40");
    const auto joined = player->next_frame(kWait);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->payload.substr(0, 2), "40");
    EXPECT_TRUE(handler_.wait_connection(nth_connection, kWait));
  }
};

TEST_F(Flood, SilentSessionsFromOneAddressLeaveAnotherAddressServed) {
  ServerConfig config;
  config.max_connections = 50;
  config.max_connections_per_address = 20;
  config.handshake_burst_per_address = 10'000;  // only the count is under test here
  ASSERT_NO_FATAL_FAILURE(start_server(config));

  for (int round = 0; round < 2; ++round) {
    std::vector<RawWebSocket> silent;
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
      int status = 0;
      std::string body;
      if (auto ws = open_session(kFlooder, &status, &body)) {
        silent.push_back(std::move(*ws));
        continue;
      }
      ASSERT_EQ(status, 429) << body;
      EXPECT_NE(body.find("too many connections from this address"), std::string::npos) << body;
      ++refused;
    }
    EXPECT_EQ(silent.size(), 20U);
    EXPECT_EQ(refused, 280);
    ASSERT_NO_FATAL_FAILURE(expect_player_served(static_cast<std::size_t>(round)));
    // The flood lets go and comes back: its places are free again once its sockets are gone (one
    // server thread: the place is given back in the same handler that counts the close).
    silent.clear();
    ASSERT_TRUE(interop::eventually([&] { return server_->metrics().connections_open == 0; }, kWait));
  }
  EXPECT_EQ(server_->metrics().refused_by(Refusal::address_connections), 560U);
  EXPECT_EQ(server_->metrics().refused_by(Refusal::server_full), 0U);
  const std::string text = server_->metrics_text();
  EXPECT_NE(text.find("sio_refusals_total{limit=\"address_connections\"} 560"), std::string::npos) << text;
}

TEST_F(Flood, SilentTcpConnectionsFromOneAddressAreCappedAndAnotherAddressIsServed) {
  ServerConfig config;
  config.max_sockets_per_address = 50;
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  // They never send a request: those past the cap, accepted in the order they connected, are
  // answered and closed at once; the others keep their time to send one.
  std::vector<RawWebSocket> silent;
  for (int i = 0; i < 200; ++i) {
    auto ws = RawWebSocket::connect(kFlooder, port_);
    ASSERT_TRUE(ws);
    silent.push_back(std::move(*ws));
  }
  for (std::size_t i = 50; i < silent.size(); ++i) {
    const auto answer = silent[i].read_to_end(kWait);
    ASSERT_TRUE(answer) << "connection " << i << " was kept";
    EXPECT_EQ(answer->substr(0, 12), "HTTP/1.1 429") << *answer;
    EXPECT_NE(answer->find("too many connections from this address"), std::string::npos) << *answer;
  }
  for (std::size_t i = 0; i < 50; ++i) EXPECT_FALSE(silent[i].read_to_end(milliseconds(0))) << "connection " << i;
  EXPECT_EQ(server_->metrics().refused_by(Refusal::address_sockets), 150U);
  ASSERT_NO_FATAL_FAILURE(expect_player_served(0));
}

TEST_F(Flood, NewSessionsFromOneAddressAreRateLimited) {
  ServerConfig config;
  config.handshakes_per_second_per_address = 0.01;  // no refill while the test runs
  config.handshake_burst_per_address = 5;
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  int admitted = 0;
  for (int i = 0; i < 12; ++i) {
    int status = 0;
    std::string body;
    // Each one closed at once: the count of open sessions is not what stops them.
    if (open_session(kFlooder, &status, &body)) {
      ++admitted;
      continue;
    }
    EXPECT_EQ(status, 429);
    EXPECT_NE(body.find("try again shortly"), std::string::npos) << body;
  }
  EXPECT_EQ(admitted, 5);
  EXPECT_EQ(server_->metrics().refused_by(Refusal::address_handshakes), 7U);
  ASSERT_NO_FATAL_FAILURE(expect_player_served(0));
}

TEST_F(Flood, ASilentUpgradedSocketIsCutAfterTheHandshakeDeadlineAndItsPlaceFreed) {
  ServerConfig config;
  config.max_connections_per_address = 1;
  config.handshake_timeout = milliseconds(300);
  config.close_grace = milliseconds(200);
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  auto silent = open_session(kFlooder);
  ASSERT_TRUE(silent);
  int status = 0;
  EXPECT_FALSE(open_session(kFlooder, &status));
  EXPECT_EQ(status, 429);

  // It never sends its namespace connect, nor answers the close frame: the server closes the
  // TCP connection itself.
  const auto closing = silent->next_frame(kWait);
  ASSERT_TRUE(closing);
  EXPECT_EQ(closing->opcode, 8U);
  EXPECT_EQ(closing->payload.substr(2), "handshake timeout");
  EXPECT_TRUE(silent->read_to_end(kWait));
  EXPECT_EQ(server_->metrics().closes_by(CloseCause::handshake_timeout), 1U);
  ASSERT_TRUE(interop::eventually([&] { return server_->metrics().connections_open == 0; }, kWait));
  EXPECT_TRUE(open_session(kFlooder)) << "the address's place came back";
}

}  // namespace
