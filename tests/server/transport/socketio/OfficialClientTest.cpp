// Our server against the official socket.io-client 4 (npm), driven through tests/interop/node/client.js.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <functional>
#include <memory>
#include <string>

#include "server/transport/socketio/Server.h"
#include "tests/interop/Eventually.h"
#include "tests/interop/NodePeer.h"
#include "tests/interop/RecordingHandler.h"

namespace {

namespace json = boost::json;
using interop::NodePeer;
using interop::text_of;
using std::chrono::milliseconds;
using transport::socketio::CloseCause;
using transport::socketio::ServerConfig;

// The limit handed to the waits below, so an answer that never comes fails a test instead of
// hanging it.
constexpr milliseconds kWait{5000};
// Quotes, backslashes, control characters and text past the BMP: every escape JSON has.
const std::string kTricky =
    "h\xC3\xA9llo \"quoted\" back\\slash\nline\ttab \x01 \xE2\x9C\x93 \xF0\x9F\x8E\xB2";

// Runs one server and lets a test attach Node clients to it. A test sets its rules on the handler
// first, then starts the server, then the client, because the client's URL needs the port the
// server was given. The rules thus stand before the first connect arrives.
class OfficialClient : public testing::Test {
 protected:
  // An ASSERT in here leaves only this helper, not the test that called it. Callers therefore wrap
  // the call in ASSERT_NO_FATAL_FAILURE, or they would go on with port 0 and no running server.
  void start_server(ServerConfig config = {}) {
    server_ = std::make_unique<transport::socketio::Server>(config, handler_);
    auto port = server_->start();
    ASSERT_TRUE(port) << port.error();
    port_ = port.value();
  }

  // `transports`: "websocket", or "default" for the client's own start on long-polling.
  std::unique_ptr<NodePeer> start_client(const json::object& auth = {},
                                         const std::string& transports = "websocket",
                                         const json::array& namespaces = {"/"}) {
    // Auth and namespaces travel as JSON text on the command line, so the quotes, newlines and
    // control characters of kTricky arrive as escapes inside one argument.
    auto peer = NodePeer::start(
        "client.js", {"--url", "http://127.0.0.1:" + std::to_string(port_), "--auth", json::serialize(auth),
                      "--transports", transports, "--namespaces", json::serialize(namespaces)});
    if (!peer) {
      // ASSERT_* returns without a value and so cannot be used in a function that returns one. The
      // failure is recorded here, and the null pointer tells the caller to stop.
      ADD_FAILURE() << peer.error();
      return nullptr;
    }
    return std::move(peer).value();
  }

  // The client's next line `event` for namespace `nsp`.
  static std::optional<json::object> on(NodePeer& client, const std::string& event, const std::string& nsp) {
    // Both fields must match: with several namespaces on one client, a "connect" for "/" must not
    // pass for the one awaited on "/chat".
    return client.wait_for(
        [&](const json::object& line) {
          return text_of(line, "event") == event && text_of(line, "nsp") == nsp;
        },
        kWait);
  }

  // The client's next "message" line for `event`.
  static std::optional<json::object> message(NodePeer& client, const std::string& event) {
    // Matches on the event's name and ignores the namespace; a test that cares which namespace a
    // message came on uses on() instead.
    return client.wait_for(
        [&](const json::object& line) {
          return text_of(line, "event") == "message" && text_of(line, "name") == event;
        },
        kWait);
  }

  // The connection the handler was given for namespace `nsp`.
  transport::socketio::ConnectionPtr connection_on(const std::string& nsp) {
    // Stays null when no such connection turns up in time, so callers assert on the result.
    transport::socketio::ConnectionPtr found;
    // Each try walks the handler's connections again from index 0. The zero wait ends the walk at
    // the first index not filled yet, rather than blocking there, and if two connections share the
    // namespace the later one is kept.
    interop::eventually(
        [&] {
          for (std::size_t i = 0; auto conn = handler_.wait_connection(i, milliseconds(0)); ++i) {
            if (conn->nsp() == nsp) found = conn;
          }
          return found != nullptr;
        },
        kWait);
    return found;
  }

  // Declared before server_, which is built with it: members are destroyed in reverse order, so
  // the server is gone before the handler is.
  interop::RecordingHandler handler_;
  std::unique_ptr<transport::socketio::Server> server_;
  // Zero until start_server succeeds.
  std::uint16_t port_ = 0;
};

// What holds however the client starts: on a WebSocket, or on long-polling as it does by default.
class OfficialClientEitherWay : public OfficialClient, public testing::WithParamInterface<std::string> {};

// Sends kTricky through each path that carries JSON: the auth object, an emit from the server, an
// echoed event and an ack. Comparing whole values at the far end shows that escaping and decoding
// agree in both directions.
TEST_P(OfficialClientEitherWay, ConnectsWithAuthAndTradesEventsAndAcks) {
  handler_.set_connect_rule([](const transport::socketio::ConnectionPtr& conn) -> std::optional<std::string> {
    // Emitted while the connect is still being decided; once the rule accepts, the client has to
    // receive it.
    conn->emit("WELCOME", json::object{{"text", kTricky}});
    // No value accepts the connection; a string would refuse it and become the message of the
    // client's connect_error.
    return std::nullopt;
  });
  handler_.set_event_rule([](const interop::RecordingHandler::Event& e) {
    if (e.name == "ECHO") e.conn->emit("ECHO_RESULT", e.args);
    // An id is there only when the client asked for an ack, as ASK does below and ECHO does not.
    if (e.name == "ASK" && e.ack_id)
      e.conn->ack(*e.ack_id, json::array{json::object{{"answer", kTricky}}, 7});
  });
  ASSERT_NO_FATAL_FAILURE(start_server());
  const json::object auth{{"token", kTricky}, {"seat", "2"}};
  auto client = start_client(auth, GetParam());
  ASSERT_TRUE(client);

  const auto connected = client->wait_event("connect", kWait);
  ASSERT_TRUE(connected);
  const auto conn = handler_.wait_connection(0, kWait);
  ASSERT_TRUE(conn);
  // The id the client knows itself by is the socket id of its namespace, not the session's sid,
  // which the checks below show to be a different string.
  EXPECT_EQ(text_of(*connected, "id"), conn->socket_id());
  EXPECT_EQ(conn->auth(), auth);
  EXPECT_EQ(conn->nsp(), "/");
  EXPECT_EQ(conn->sid().size(), 20U);
  EXPECT_NE(conn->sid(), conn->socket_id());
  // rfind with position 0 can match only at the start, so this is a prefix test; what follows the
  // colon is the client's own port, which changes from run to run.
  EXPECT_EQ(conn->remote_address().rfind("127.0.0.1:", 0), 0U) << conn->remote_address();
  EXPECT_TRUE(conn->connected());

  const auto welcome = message(*client, "WELCOME");
  ASSERT_TRUE(welcome);
  // The extra parentheses keep the macro from taking commas inside the braces as argument
  // separators.
  EXPECT_EQ(welcome->at("args"), (json::array{json::object{{"text", kTricky}}}));

  const json::array args{json::object{{"text", kTricky}, {"n", "1"}}};
  client->send({{"cmd", "emit"}, {"event", "ECHO"}, {"args", args}});
  const auto echo = handler_.wait_event("ECHO", kWait);
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->args, args);
  EXPECT_FALSE(echo->ack_id);
  const auto echoed = message(*client, "ECHO_RESULT");
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->at("args"), args);

  client->send({{"cmd", "emit"}, {"event", "ASK"}, {"args", json::array{"why?"}}, {"ack", true}});
  const auto answer = client->wait_event("ack", kWait);
  ASSERT_TRUE(answer);
  // The elements of the acked array reach the client's callback as separate arguments, here an
  // object and the number 7.
  EXPECT_EQ(answer->at("args"), (json::array{json::object{{"answer", kTricky}}, 7}));
  EXPECT_EQ(handler_.wait_event("ASK", kWait)->args, json::array{"why?"});
}

// The server closes the namespace from within its own event callback, and both ends must hear of
// it, each in its own words: the client's library says "io server disconnect", the handler is told
// "server namespace disconnect".
TEST_P(OfficialClientEitherWay, ServerSideDisconnectIsSeenByTheClient) {
  handler_.set_event_rule([](const interop::RecordingHandler::Event& e) {
    if (e.name == "KICK") e.conn->disconnect("kicked by the test");
  });
  ASSERT_NO_FATAL_FAILURE(start_server());
  auto client = start_client({}, GetParam());
  ASSERT_TRUE(client && client->wait_event("connect", kWait));
  client->send({{"cmd", "emit"}, {"event", "KICK"}, {"args", json::array{}}});

  const auto gone = client->wait_event("disconnect", kWait);
  ASSERT_TRUE(gone);
  EXPECT_EQ(text_of(*gone, "reason"), "io server disconnect");
  const auto seen = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->reason, "server namespace disconnect");
  EXPECT_FALSE(seen->conn->connected());
  // Once disconnected, emit reports false instead of queueing the event, so code that still holds
  // the pointer can tell that nothing was sent.
  EXPECT_FALSE(seen->conn->emit("LATE", json::object{}));
}

TEST_P(OfficialClientEitherWay, ClientSideDisconnectIsSeenByTheHandler) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  auto client = start_client({}, GetParam());
  ASSERT_TRUE(client && client->wait_event("connect", kWait));
  client->send({{"cmd", "disconnect"}});
  const auto seen = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(seen);
  // The handler is given the reason for leaving the namespace; the end of the transport that
  // follows shows up in the metrics under its own cause.
  EXPECT_EQ(seen->reason, "client namespace disconnect");
  // The namespace went first; the session ends when the client, left with no socket, closes it.
  EXPECT_TRUE(interop::eventually(
      [&] { return server_->metrics().closes_by(CloseCause::transport_close) == 1; }, kWait));
}

// A refusal must reach the client with its text and leave nothing behind: no open connection, no
// leaked event and no disconnect reported to the handler.
TEST_P(OfficialClientEitherWay, RefusedConnectArrivesAsConnectError) {
  handler_.set_connect_rule([](const transport::socketio::ConnectionPtr& conn) -> std::optional<std::string> {
    // What it emits before refusing must not leak out.
    conn->emit("SECRET", json::object{{"x", "y"}});
    // The client below starts with empty auth, so it falls through to the refusal.
    if (conn->auth().contains("token")) return std::nullopt;
    return "not signed in";
  });
  ASSERT_NO_FATAL_FAILURE(start_server());
  auto client = start_client({}, GetParam());
  ASSERT_TRUE(client);
  const auto refused = client->wait_event("connect_error", kWait);
  ASSERT_TRUE(refused);
  EXPECT_EQ(text_of(*refused, "message"), "not signed in");
  EXPECT_EQ(server_->metrics().connects_refused, 1U);
  // Absence can be judged only once things have settled, so the test waits until the connection is
  // no longer counted, polls the client once more and then searches what it printed.
  ASSERT_TRUE(interop::eventually([&] { return server_->metrics().connections_open == 0; }, kWait));
  client->poll();
  EXPECT_TRUE(client->seen([](const json::object& l) { return text_of(l, "name") == "SECRET"; }).empty());
  // A refused connection was never up for the application, so its end is not announced as a
  // disconnect.
  EXPECT_TRUE(handler_.disconnects().empty());
}

TEST_P(OfficialClientEitherWay, BinaryEmitReachesTheHandlerWithItsAttachment) {
  handler_.set_event_rule([](const interop::RecordingHandler::Event& e) {
    // Acks only when exactly one attachment came along, so a lost or split attachment shows up
    // below as an ack that never arrives.
    if (e.name == "PHOTO" && e.ack_id && e.attachments.size() == 1) {
      e.conn->ack(*e.ack_id, json::array{json::object{{"bytes", std::to_string(e.attachments[0].size())}}});
    }
    if (e.name == "ECHO") e.conn->emit("ECHO_RESULT", e.args);
  });
  ASSERT_NO_FATAL_FAILURE(start_server());
  auto client = start_client({}, GetParam());
  ASSERT_TRUE(client && client->wait_event("connect", kWait));
  client->send({{"cmd", "binary"},
                {"event", "PHOTO"},
                {"data", {{"userid", "7"}}},
                {"key", "photo_data"},
                {"bytes", 5000},
                {"ack", true}});

  const auto answer = client->wait_event("ack", kWait);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("args"), (json::array{json::object{{"bytes", "5000"}}}));
  const auto photo = handler_.wait_event("PHOTO", kWait);
  ASSERT_TRUE(photo);
  // In the arguments the binary value is replaced by a placeholder whose num is an index into
  // attachments: num 0 stands for attachments[0].
  EXPECT_EQ(photo->args,
            (json::array{json::object{{"userid", "7"},
                                      {"photo_data", json::object{{"_placeholder", true}, {"num", 0}}}}}));
  // Fatal on purpose, since the lines below index the attachment and its bytes.
  ASSERT_EQ(photo->attachments.size(), 1U);
  ASSERT_EQ(photo->attachments[0].size(), 5000U);
  // The expected pattern counts up and wraps, so byte 255 is 255 and byte 256 is 0 again. The cast
  // matters where char is signed: byte 200 would otherwise read as -56.
  for (std::size_t i = 0; i < 5000; ++i)
    ASSERT_EQ(static_cast<unsigned char>(photo->attachments[0][i]), i % 256);

  // The connection goes on as before.
  client->send({{"cmd", "emit"}, {"event", "ECHO"}, {"args", json::array{"after"}}});
  const auto echoed = message(*client, "ECHO_RESULT");
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->at("args"), json::array{"after"});
}

TEST_P(OfficialClientEitherWay, NamespacesConnectInAnyOrderAndAnUnknownOneIsRefused) {
  ServerConfig config;
  // "/nowhere" is left out, so the server must refuse it while it accepts the other two on the
  // same connection.
  config.namespaces = {"/", "/chat"};
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  // One connection carries all three, in this order.
  auto client = start_client({}, GetParam(), {"/nowhere", "/chat", "/"});
  ASSERT_TRUE(client);
  const auto refused = on(*client, "connect_error", "/nowhere");
  ASSERT_TRUE(refused);
  EXPECT_EQ(text_of(*refused, "message"), "Invalid namespace");
  ASSERT_TRUE(on(*client, "connect", "/chat"));
  ASSERT_TRUE(on(*client, "connect", "/"));
  const auto chat = connection_on("/chat");
  const auto main = connection_on("/");
  ASSERT_TRUE(chat && main);
  // The sid belongs to the session and is shared by its namespaces, while each namespace has a
  // socket id of its own.
  EXPECT_EQ(chat->sid(), main->sid());
  EXPECT_NE(chat->socket_id(), main->socket_id());

  client->send({{"cmd", "emit"}, {"nsp", "/chat"}, {"event", "HELLO"}, {"args", json::array{"on chat"}}});
  const auto hello = handler_.wait_event("HELLO", kWait);
  ASSERT_TRUE(hello);
  // Compares pointers: the event must come with the very connection object that was handed over
  // when "/chat" connected.
  EXPECT_EQ(hello->conn, chat);
  ASSERT_TRUE(chat->emit("NEWS", json::object{{"for", "chat"}}));
  const auto news = on(*client, "message", "/chat");
  ASSERT_TRUE(news);
  EXPECT_EQ(text_of(*news, "name"), "NEWS");

  // Leaving one namespace keeps the other, on the same session.
  client->send({{"cmd", "disconnect"}, {"nsp", "/chat"}});
  const auto left = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->conn, chat);
  EXPECT_EQ(left->reason, "client namespace disconnect");
  client->send({{"cmd", "emit"}, {"event", "STILL"}, {"args", json::array{}}});
  const auto still = handler_.wait_event("STILL", kWait);
  ASSERT_TRUE(still);
  EXPECT_EQ(still->conn, main);
  EXPECT_TRUE(main->connected());
  // Two namespaces were accepted and one has left, which leaves one; the refused "/nowhere" does
  // not count.
  EXPECT_EQ(server_->metrics().connections_open, 1U);
}

// Runs each test of the suite once per transport. The transport's name becomes the suffix of the
// test's name, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Transports, OfficialClientEitherWay, testing::Values("websocket", "default"),
                         [](const auto& param_info) { return param_info.param; });

// Follows a client through the change of transport: connect and a first event, the upgrade as seen
// from both ends, then a run of events to show that the session still works and keeps their order.
TEST_F(OfficialClient, ADefaultClientStartsOnPollingAndUpgrades) {
  handler_.set_connect_rule([](const transport::socketio::ConnectionPtr& conn) -> std::optional<std::string> {
    conn->emit("WELCOME", json::object{});
    return std::nullopt;
  });
  handler_.set_event_rule([](const interop::RecordingHandler::Event& e) {
    if (e.name == "ECHO") e.conn->emit("ECHO_RESULT", e.args);
  });
  ASSERT_NO_FATAL_FAILURE(start_server());
  auto client = start_client({}, "default");
  ASSERT_TRUE(client && client->wait_event("connect", kWait));
  ASSERT_TRUE(message(*client, "WELCOME"));
  const auto upgraded = client->wait_event("upgrade", kWait);
  ASSERT_TRUE(upgraded);
  EXPECT_EQ(text_of(*upgraded, "transport"), "websocket");
  // The client tells of the upgrade as it sends it; the server counts it when it arrives.
  EXPECT_TRUE(interop::eventually([&] { return server_->metrics().upgrades == 1U; }, kWait));

  // Sends all twenty before reading any echo, so they are under way together. The second loop
  // expects them in order: if echo 7 were lost, "8" would come where "7" is due and the comparison
  // would fail.
  for (int i = 0; i < 20; ++i) {
    client->send({{"cmd", "emit"}, {"event", "ECHO"}, {"args", json::array{std::to_string(i)}}});
  }
  for (int i = 0; i < 20; ++i) {
    const auto echoed = message(*client, "ECHO_RESULT");
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->at("args"), json::array{std::to_string(i)});
  }
  // Asks the client which transport it is using now, to show that it stayed on the WebSocket after
  // the traffic.
  client->send({{"cmd", "transport"}});
  const auto now = client->wait_event("transport", kWait);
  ASSERT_TRUE(now);
  EXPECT_EQ(text_of(*now, "transport"), "websocket");
}

// One way for a client to break a limit: configure tightens a default config before the server
// starts, command makes the connected client break it, and the last two fields say how the server
// must close.
struct Misbehaviour {
  const char* name;
  std::function<void(ServerConfig&)> configure;
  json::object command;
  CloseCause cause;
  // The code of the WebSocket close frame: 1009 is for a message too big, 1008 for a broken
  // policy.
  int close_code;
};

class MisbehavingClient : public OfficialClient, public testing::WithParamInterface<Misbehaviour> {};

// The same cause is checked in four places: the close code, the close reason the client read, the
// reason given to the handler, and the metric counted for that cause.
TEST_P(MisbehavingClient, IsClosedWithTheReason) {
  ServerConfig config;
  GetParam().configure(config);
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  // Starts straight on a WebSocket, the default of start_client, because only there does a close
  // frame carry a code and a reason.
  auto client = start_client();
  ASSERT_TRUE(client && client->wait_event("connect", kWait));
  client->send(GetParam().command);

  const std::string reason(transport::socketio::close_reason(GetParam().cause));
  const auto gone = client->wait_event("disconnect", kWait);
  ASSERT_TRUE(gone);
  EXPECT_EQ(text_of(*gone, "reason"), "transport close");
  EXPECT_EQ(gone->at("code"), GetParam().close_code);
  // Only the start has to match, so the server may add detail after the reason; the handler's
  // reason below must match in full.
  EXPECT_EQ(text_of(*gone, "closeReason").rfind(reason, 0), 0U) << text_of(*gone, "closeReason");
  const auto seen = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->reason, reason);
  EXPECT_EQ(server_->metrics().closes_by(GetParam().cause), 1U);
}

// Each row goes far past its limit so that timing cannot decide the result: 10000 bytes against a
// frame limit of 4096, or 1000 events at once against a burst of 100.
INSTANTIATE_TEST_SUITE_P(Limits, MisbehavingClient,
                         testing::Values(Misbehaviour{"oversized_frame",
                                                      [](ServerConfig& c) { c.max_frame_bytes = 4096; },
                                                      {{"cmd", "big"}, {"event", "BIG"}, {"bytes", 10000}},
                                                      CloseCause::frame_too_large,
                                                      1009},
                                         Misbehaviour{"flood",
                                                      [](ServerConfig& c) {
                                                        // At 50 a second beyond the burst, a thousand events
                                                        // would need (1000 - 100) / 50 = 18 seconds to be
                                                        // let through.
                                                        c.events_per_second = 50;
                                                        c.event_burst = 100;
                                                      },
                                                      {{"cmd", "flood"}, {"event", "SPAM"}, {"count", 1000}},
                                                      CloseCause::rate_limit,
                                                      1008},
                                         Misbehaviour{"no_pong",
                                                      [](ServerConfig& c) {
                                                        // Interval and timeout add up to half a second, so a
                                                        // silent client is dropped well within kWait.
                                                        c.ping_interval = milliseconds(200);
                                                        c.ping_timeout = milliseconds(300);
                                                      },
                                                      {{"cmd", "mute"}},
                                                      CloseCause::ping_timeout,
                                                      1008}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Complements the flood row above, which checks how the connection closes, by counting how many
// events got to the handler first.
TEST_F(OfficialClient, FloodIsCutShortAfterTheBurst) {
  ServerConfig config;
  config.events_per_second = 50;
  config.event_burst = 100;
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  auto client = start_client();
  ASSERT_TRUE(client && client->wait_event("connect", kWait));
  client->send({{"cmd", "flood"}, {"event", "SPAM"}, {"count", 1000}});
  ASSERT_TRUE(handler_.wait_disconnect(kWait));
  // The burst got through (less the connect packet), the rest of the thousand did not.
  const auto received = handler_.events().size();
  // The bounds are loose because the allowance refills at 50 a second while the flood runs, so the
  // exact count depends on timing; 90 leaves some room below the burst of 100.
  EXPECT_GE(received, 90U);
  EXPECT_LT(received, 1000U);
}

}  // namespace
