// Our client against a server whose open packet asks for heartbeats no real server would: only
// a ping interval and time-out within the client's range lead to a namespace connect.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tests/app/platform/net/ClientFixture.h"
#include "tests/interop/NodePeer.h"

namespace {

using interop::NodePeer;
using net_test::kWait;

std::string open_packet(const std::string& interval, const std::string& timeout) {
  return fmt::format(R"(0{{"sid":"s-1","upgrades":[],"pingInterval":{},"pingTimeout":{},"maxPayload":1000000}})", interval,
                     timeout);
}

class HostileHandshake : public net_test::ClientFixture {};

TEST_F(HostileHandshake, OnlyHeartbeatsWithinTheRangeAreTaken) {
  struct Case {
    const char* interval;
    const char* timeout;
    bool taken;
  };
  const Case cases[] = {
      {"25000", "20000", true},
      {"1000", "300000", true},
      {"9223372036854775807", "9223372036854775807", false},  // the sum would overflow
      {"9223372036854775807", "20000", false},
      {"1", "1", false},  // every connection would drop at once
      {"25000", "999", false},
      {"300001", "20000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} / {}", c.interval, c.timeout));
    auto server = NodePeer::start("open-packet-server.js", {"--packet", open_packet(c.interval, c.timeout)});
    ASSERT_TRUE(server) << server.error();
    const auto port = (*server)->wait_listening(kWait);
    ASSERT_TRUE(port);
    net::SocketIoClient::Options options;
    options.reconnect = false;
    auto client = make_client(options);
    client->open(engine_url(*port), {});
    if (c.taken) {
      EXPECT_TRUE((*server)->wait_event("connect", kWait));
      EXPECT_TRUE(pump_until([&] { return client->is_connected(); }));
      continue;
    }
    ASSERT_TRUE((*server)->wait_event("close", kWait));
    (*server)->poll();
    EXPECT_TRUE((*server)->seen([](const boost::json::object& line) { return interop::text_of(line, "event") == "connect"; }).empty());
    EXPECT_FALSE(client->is_connected());
  }
}

}  // namespace
