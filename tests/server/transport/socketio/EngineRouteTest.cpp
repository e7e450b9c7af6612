/*
 * Feeds a request's method, target and upgrade flag to route_request and compares the route it
 * returns with the one expected. There is no server or socket: a case is plain data, and the
 * single test body runs once per case. Outside the Socket.IO path a request stays ordinary HTTP,
 * while on that path it becomes a transport, a preflight or a refusal. A refusal is checked
 * further, by its status, content type and a piece of its body.
 */
#include "server/transport/socketio/EngineRoute.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using transport::socketio::EngineRoute;
using transport::socketio::route_request;
using Kind = EngineRoute::Kind;

struct Case {
  const char* method;
  const char* target;
  bool upgrade;
  Kind kind;
  // Expected after percent-decoding: sid=a%2Bb must come out as "a+b". The refused PUT carries
  // sid=abc and still expects nullopt.
  std::optional<std::string> sid;
  // Read only for Kind::refuse, so the other cases leave it out.
  const char* body_part = "";  // in the refusal's body
};

class EngineRouteCases : public testing::TestWithParam<Case> {};

TEST_P(EngineRouteCases, RoutesTheRequest) {
  const Case& c = GetParam();
  const EngineRoute route = route_request(c.method, c.target, c.upgrade);
  EXPECT_EQ(route.kind, c.kind);
  EXPECT_EQ(route.sid, c.sid);
  if (c.kind == Kind::refuse) {
    EXPECT_EQ(route.refusal.status, 400U);
    EXPECT_EQ(route.refusal.content_type, "application/json");
    // A fragment is enough here, so a case can pin either the error code or the wording without
    // fixing the whole JSON text.
    EXPECT_NE(route.refusal.body.find(c.body_part), std::string::npos) << route.refusal.body;
  }
}

// The targets also cover the edges of the path match: /socket.io works with or without its
// trailing slash, but /socket.iox is another path and stays http.
INSTANTIATE_TEST_SUITE_P(
    Targets, EngineRouteCases,
    testing::Values(
        Case{"GET", "/socket.io/?EIO=4&transport=websocket", true, Kind::websocket, std::nullopt},
        Case{"GET", "/socket.io?transport=websocket&EIO=4&t=N8hyd6w", true, Kind::websocket, std::nullopt},
        Case{"GET", "/socket.io/?EIO=4&transport=websocket&sid=abc", true, Kind::websocket, "abc"},
        // What socket.io-client sends first with its default options, then with the sid it got.
        Case{"GET", "/socket.io/?EIO=4&transport=polling&t=PbzZ1x4", false, Kind::polling, std::nullopt},
        Case{"GET", "/socket.io/?EIO=4&transport=polling&t=PbzZ1x5&sid=a%2Bb", false, Kind::polling, "a+b"},
        Case{"POST", "/socket.io/?EIO=4&transport=polling&sid=abc", false, Kind::polling, "abc"},
        Case{"OPTIONS", "/socket.io/?EIO=4&transport=polling", false, Kind::preflight, std::nullopt},
        Case{"POST", "/socket.io/?EIO=4&transport=polling", false, Kind::refuse, std::nullopt,
             "\"code\":2,\"message\":\"Bad handshake method"},
        Case{"PUT", "/socket.io/?EIO=4&transport=polling&sid=abc", false, Kind::refuse, std::nullopt,
             "\"code\":3"},
        Case{"GET", "/socket.io/?EIO=4&transport=polling", true, Kind::refuse, std::nullopt,
             "transport=polling takes no upgrade"},
        Case{"GET", "/socket.io/?EIO=4", true, Kind::refuse, std::nullopt, "\"code\":0"},
        Case{"GET", "/socket.io/?EIO=4&transport=flash", false, Kind::refuse, std::nullopt,
             "Transport unknown"},
        Case{"GET", "/socket.io/?EIO=3&transport=websocket", true, Kind::refuse, std::nullopt, "\"code\":5"},
        Case{"GET", "/socket.io/?transport=polling", false, Kind::refuse, std::nullopt,
             "Unsupported protocol"},
        Case{"GET", "/socket.io/?EIO=4&transport=websocket", false, Kind::refuse, std::nullopt,
             "needs a WebSocket upgrade"},
        Case{"GET", "/healthz", false, Kind::http, std::nullopt},
        Case{"OPTIONS", "/metrics?x=1", false, Kind::http, std::nullopt},
        Case{"GET", "/socket.iox/?EIO=4&transport=websocket", true, Kind::http, std::nullopt},
        Case{"GET", "not a path", true, Kind::refuse, std::nullopt, "not a valid path"}));

}  // namespace
