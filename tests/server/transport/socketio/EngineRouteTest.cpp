#include "server/transport/socketio/EngineRoute.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using transport::socketio::EngineRoute;
using transport::socketio::route_request;
using Kind = EngineRoute::Kind;

struct Case {
  const char* target;
  bool upgrade;
  Kind kind;
  const char* body_part;  // in the refusal's body
};

class EngineRouteCases : public testing::TestWithParam<Case> {};

TEST_P(EngineRouteCases, RoutesTheRequest) {
  const Case& c = GetParam();
  const EngineRoute route = route_request(c.target, c.upgrade);
  EXPECT_EQ(route.kind, c.kind);
  if (c.kind == Kind::refuse) {
    EXPECT_EQ(route.refusal.status, 400U);
    EXPECT_EQ(route.refusal.content_type, "application/json");
    EXPECT_NE(route.refusal.body.find(c.body_part), std::string::npos) << route.refusal.body;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, EngineRouteCases,
    testing::Values(
        Case{"/socket.io/?EIO=4&transport=websocket", true, Kind::websocket, ""},
        Case{"/socket.io?transport=websocket&EIO=4&t=N8hyd6w", true, Kind::websocket, ""},
        Case{"/socket.io/?EIO=4&transport=polling", false, Kind::refuse, "Transport unknown"},
        Case{"/socket.io/?EIO=4&transport=polling", true, Kind::refuse, "polling is not"},
        Case{"/socket.io/?EIO=4", true, Kind::refuse, "\"code\":0"},
        Case{"/socket.io/?EIO=3&transport=websocket", true, Kind::refuse, "\"code\":5"},
        Case{"/socket.io/?transport=websocket", true, Kind::refuse, "Unsupported protocol"},
        Case{"/socket.io/?EIO=4&transport=websocket&sid=abc", true, Kind::refuse, "Session ID unknown"},
        Case{"/socket.io/?EIO=4&transport=websocket", false, Kind::refuse, "needs a WebSocket upgrade"},
        Case{"/healthz", false, Kind::http, ""},
        Case{"/metrics?x=1", false, Kind::http, ""},
        Case{"/socket.iox/?EIO=4&transport=websocket", true, Kind::http, ""},
        Case{"not a path", true, Kind::refuse, "not a valid path"}));

}  // namespace
