/*
 * Runs WsUrl::parse over tables of addresses: those it must take apart into host, port, host
 * header and target, and those it must refuse with a reason. Each row becomes a test of its own,
 * so one failing address does not hide the others.
 */
#include "app/platform/net/WsUrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An address and the parts expected from it. A missing port becomes 80 and stays out of
// host_header, a missing path becomes "/", and an IPv6 host loses its brackets in host but keeps
// them in host_header.
struct Good {
  const char* url;
  const char* host;
  unsigned port;
  const char* host_header;
  const char* target;
};

class WsUrlGood : public testing::TestWithParam<Good> {};

TEST_P(WsUrlGood, IsTakenApart) {
  const auto url = net::WsUrl::parse(GetParam().url);
  ASSERT_TRUE(url) << url.error();
  EXPECT_EQ(url->host, GetParam().host);
  EXPECT_EQ(url->port, GetParam().port);
  EXPECT_EQ(url->host_header, GetParam().host_header);
  EXPECT_EQ(url->target, GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, WsUrlGood,
    testing::Values(
        Good{"ws://127.0.0.1:5000/socket.io/?EIO=4&transport=websocket", "127.0.0.1", 5000,
             "127.0.0.1:5000", "/socket.io/?EIO=4&transport=websocket"},
        Good{"ws://game.example/socket.io/", "game.example", 80, "game.example", "/socket.io/"},
        Good{"ws://localhost:8080", "localhost", 8080, "localhost:8080", "/"},
        Good{"ws://[::1]:9000/x?a=%20b", "::1", 9000, "[::1]:9000", "/x?a=%20b"},
        Good{"ws://host:1/?", "host", 1, "host:1", "/?"}));

class WsUrlBad : public testing::TestWithParam<const char*> {};

TEST_P(WsUrlBad, IsRefusedWithAReason) {
  const auto url = net::WsUrl::parse(GetParam());
  ASSERT_FALSE(url);
  EXPECT_FALSE(url.error().empty());
}

// Ports 0 and 65536 lie just outside the valid 1 to 65535, and 12ab must not be read as 12.
INSTANTIATE_TEST_SUITE_P(Urls, WsUrlBad,
                         testing::Values("", "not a url", "http://host:5000/", "wss://host/",
                                         "ws:///path", "ws://host:0/", "ws://host:65536/",
                                         "ws://host:12ab/", "ws://user@host/", "ws://host/#frag"));

TEST(WsUrl, SecureSchemeSaysWhy) {
  const auto url = net::WsUrl::parse("wss://host/");
  ASSERT_FALSE(url);
  EXPECT_NE(url.error().find("TLS"), std::string::npos) << url.error();
}

}  // namespace
