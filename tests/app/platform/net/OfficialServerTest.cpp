// Our client against the official socket.io 4 server (npm), run as
// tests/interop/node/relay-server.js: every event "X" we send comes back as "X_RESULT".
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/app/platform/net/ClientFixture.h"
#include "tests/interop/NodePeer.h"

namespace {

namespace json = boost::json;
using interop::NodePeer;
using interop::text_of;
using net_test::kWait;
using std::chrono::milliseconds;

// Holds two-, three- and four-byte UTF-8 characters, quotes, a backslash, a newline, a tab and the
// control byte 0x01, so a slip in JSON escaping or in text encoding on either leg changes the
// string.
const std::string kTricky = "h\xC3\xA9llo \"quoted\" back\\slash\nline\ttab \x01 \xE2\x9C\x93 \xF0\x9F\x8E\xB2";

// A test calls start_server first, since port_ is 0 until then, and then connect or its own
// make_client and open. Members are destroyed in reverse order, so client_ goes before server_,
// and both go before the base class's queue_, to which the client posts.
class OfficialServer : public net_test::ClientFixture {
 protected:
  // Short heartbeats by default so the ping tests fit in a second or two.
  void start_server(int ping_interval = 300, int ping_timeout = 200) {
    // A failed ASSERT returns only from the helper it stands in, so the tests wrap start_server
    // and connect in ASSERT_NO_FATAL_FAILURE to stop there too.
    auto peer = NodePeer::start("relay-server.js", {"--ping-interval", std::to_string(ping_interval),
                                                    "--ping-timeout", std::to_string(ping_timeout)});
    ASSERT_TRUE(peer) << peer.error();
    server_ = std::move(peer).value();
    const auto port = server_->wait_listening(kWait);
    ASSERT_TRUE(port) << "the relay server printed no port";
    port_ = *port;
  }

  // Opens a client with a short watch and waits until it is connected.
  void connect(const json::object& auth = {}) {
    net::SocketIoClient::Options options;
    options.watch_period = milliseconds(200);
    // Lowers the bottom of the accepted heartbeat range to 200 ms. Without it the client would
    // refuse the fixture's 200 ms ping time-out and not connect.
    options.heartbeat.shortest = milliseconds(200);
    client_ = make_client(options);
    client_->open(engine_url(port_), auth);
    ASSERT_TRUE(pump_until([&] { return client_->is_connected(); })) << "never connected";
  }

  // Matches the session id as well as the event, so that a line about an earlier or later session
  // does not end the wait.
  std::optional<json::object> server_saw(const std::string& event, const std::string& sid) {
    return server_->wait_for(
        [&](const json::object& line) {
          return text_of(line, "event") == event && text_of(line, "sid") == sid;
        },
        kWait);
  }

  std::unique_ptr<NodePeer> server_;
  unsigned port_ = 0;
  std::unique_ptr<net::SocketIoClient> client_;
};

TEST_F(OfficialServer, ConnectsWithAuthAndTradesEventsInArrivalOrder) {
  // This client keeps the default heartbeat range, which the fixture's short intervals fall
  // outside, so the server is started with long ones.
  ASSERT_NO_FATAL_FAILURE(start_server(25000, 20000));
  std::vector<std::string> log;
  std::vector<std::thread::id> threads;
  client_ = make_client();  // the default six-second watch: this test never needs it
  net::SocketIoClient& client = *client_;
  // Both events share this handler and one log, so the order is checked across event names too.
  // The thread ids show where each call ran.
  const auto on_result = [&](const std::string& event, const json::object& data) {
    log.push_back(event + ":" + std::string(data.at("seq").as_string()));
    threads.push_back(std::this_thread::get_id());
    EXPECT_EQ(std::string(data.at("text").as_string()), kTricky);
  };
  // The handlers are in place before open, so no event can arrive ahead of its handler.
  client.on("REQ_X_RESULT", on_result);
  client.on("PUSH", on_result);
  const json::object auth{{"token", kTricky}, {"userid", "42"}};
  client.open(engine_url(port_), auth);

  const auto connection = server_->wait_event("connection", kWait);
  ASSERT_TRUE(connection);
  EXPECT_EQ(connection->at("auth"), auth);
  ASSERT_TRUE(pump_until([&] { return client.is_connected(); }));
  EXPECT_EQ(client.session_id(), text_of(*connection, "sid"));

  std::vector<std::string> expected;
  for (int i = 0; i < 50; ++i) {
    client.emit("REQ_X", {{"seq", std::to_string(i)}, {"text", kTricky}});
    expected.push_back("REQ_X_RESULT:" + std::to_string(i));
  }
  // Waits for the number of entries only and compares the contents later, so a wrong order shows
  // up as a difference in the log and not as a time-out.
  ASSERT_TRUE(pump_until([&] { return log.size() == expected.size(); })) << log.size();
  // An event the server sends on its own goes to its handler as well.
  server_->send({{"cmd", "emit"}, {"event", "PUSH"}, {"data", {{"seq", "p"}, {"text", kTricky}}}});
  expected.push_back("PUSH:p");
  ASSERT_TRUE(pump_until([&] { return log.size() == expected.size(); })) << log.size();
  EXPECT_EQ(log, expected);
  // The jobs run inside queue_.drain on the test thread; a handler called straight from a network
  // thread would leave another id here.
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());

  // The server saw our fifty in the order sent, with the payload intact.
  for (int i = 0; i < 50; ++i) {
    // Each wait must yield the next message line, so pass i expects the event with seq i. A lost
    // or swapped event fails at the first place it differs.
    const auto message = server_->wait_event("message", kWait);
    ASSERT_TRUE(message);
    EXPECT_EQ(text_of(*message, "name"), "REQ_X");
    EXPECT_EQ(message->at("args"),
              (json::array{json::object{{"seq", std::to_string(i)}, {"text", kTricky}}}));
  }
}

// The app's handlers read JSON: a binary event reaches them with socket.io's placeholder where the
// bytes were, and the connection goes on.
TEST_F(OfficialServer, ABinaryEventArrivesWithItsPlaceholderAndTheConnectionGoesOn) {
  ASSERT_NO_FATAL_FAILURE(start_server(25000, 20000));
  ASSERT_NO_FATAL_FAILURE(connect());
  std::vector<json::object> photos;
  std::vector<json::object> results;
  client_->on("PHOTO", [&](const std::string&, const json::object& data) { photos.push_back(data); });
  client_->on("REQ_X_RESULT", [&](const std::string&, const json::object& data) { results.push_back(data); });
  // The 300 bytes travel apart from the JSON. The handler sees only a placeholder under the key
  // photo, with num 0 because it is the first attachment.
  server_->send({{"cmd", "binary"}, {"event", "PHOTO"}, {"data", {{"name", "a"}}}, {"key", "photo"}, {"bytes", 300}});
  ASSERT_TRUE(pump_until([&] { return photos.size() == 1; }));
  EXPECT_EQ(photos.front(),
            (json::object{{"name", "a"}, {"photo", json::object{{"_placeholder", true}, {"num", 0}}}}));

  // An ordinary round trip after the binary event shows that the attachment did not upset the
  // reading of later packets.
  client_->emit("REQ_X", {{"seq", "after"}});
  ASSERT_TRUE(pump_until([&] { return results.size() == 1; }));
  EXPECT_EQ(results.front(), (json::object{{"seq", "after"}}));
  EXPECT_TRUE(client_->is_connected());
}

TEST_F(OfficialServer, RemovedHandlersAreNeverCalledEvenForEventsAlreadyQueued) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  ASSERT_NO_FATAL_FAILURE(connect());
  std::vector<std::string> calls;
  // The kept handler proves that the queued event is still delivered, so an empty log cannot pass
  // for a working removal.
  client_->on("PING_RESULT", [&](const std::string&, const json::object&) { calls.push_back("kept"); });
  const auto removed = client_->on("PING_RESULT", [&](const std::string&, const json::object&) {
    calls.push_back("removed");
  });
  client_->emit("PING", {{"n", "1"}});
  // The answer is in the frame loop's queue, not yet handed out, when the handler goes.
  ASSERT_TRUE(interop::eventually([&] { return queue_.size() == 1; }, kWait));
  // One queued job stands for the event although two handlers are registered, so the removal has
  // to count when the job runs, not when it was posted.
  client_->off("PING_RESULT", removed);
  queue_.drain();
  EXPECT_EQ(calls, std::vector<std::string>{"kept"});
}

TEST_F(OfficialServer, EventsQueuedWhenTheClientIsDestroyedReachNoHandler) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  ASSERT_NO_FATAL_FAILURE(connect());
  int calls = 0;
  client_->on("PING_RESULT", [&](const std::string&, const json::object&) { ++calls; });
  client_->emit("PING", {{"n", "1"}});
  // Watches the queue's size without draining it; pump_until would run the job and leave nothing
  // queued for the moment the client goes.
  ASSERT_TRUE(interop::eventually([&] { return queue_.size() == 1; }, kWait));
  // The queue outlives the client and still holds its job. Running that job must neither reach the
  // destroyed client nor call its handler.
  client_.reset();
  queue_.drain();
  EXPECT_EQ(calls, 0);
}

// The parameter is passed to the server as the way to drop the connection, so the same reconnect
// test runs once for each way.
class OfficialServerDrop : public OfficialServer, public testing::WithParamInterface<const char*> {};

TEST_P(OfficialServerDrop, WatchReconnectsWithANewSession) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  ASSERT_NO_FATAL_FAILURE(connect());
  const std::string first = client_->session_id();
  ASSERT_TRUE(server_saw("connection", first));
  server_->send({{"cmd", "drop"}, {"how", GetParam()}});
  ASSERT_TRUE(server_saw("disconnect", first));
  // Comparing session ids is what proves a reconnect: is_connected alone could still be reporting
  // the old session.
  ASSERT_TRUE(pump_until([&] { return client_->is_connected() && client_->session_id() != first; }));
  const std::string second = client_->session_id();
  EXPECT_FALSE(second.empty());
  EXPECT_TRUE(server_saw("connection", second));
  // And the new session carries events.
  int answers = 0;
  // The same client object is used after the reconnect, so this also shows that its emit and its
  // handlers work with the new session.
  client_->on("AGAIN_RESULT", [&](const std::string&, const json::object&) { ++answers; });
  client_->emit("AGAIN", {{"n", "1"}});
  EXPECT_TRUE(pump_until([&] { return answers == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Drops, OfficialServerDrop, testing::Values("disconnect", "close"));

TEST_F(OfficialServer, PongsKeepAQuietConnectionAliveAcrossPingIntervals) {
  ASSERT_NO_FATAL_FAILURE(start_server(300, 200));
  ASSERT_NO_FATAL_FAILURE(connect());
  const std::string sid = client_->session_id();
  // With these settings a server that gets no pong gives up after about 300 + 200 = 500 ms, so
  // missing pongs would show well within this time.
  pump_for(milliseconds(1800));  // six ping intervals with nothing else on the wire
  EXPECT_TRUE(client_->is_connected());
  EXPECT_EQ(client_->session_id(), sid);
  // The absence of a line cannot be waited for, so the server's output is polled once and then
  // searched.
  server_->poll();
  EXPECT_TRUE(server_->seen([](const json::object& l) { return text_of(l, "event") == "disconnect"; }).empty());
  // Exactly one connection line: a silent drop and reconnect would have left a second.
  EXPECT_EQ(server_->seen([](const json::object& l) { return text_of(l, "event") == "connection"; }).size(), 1U);
}

TEST_F(OfficialServer, ServerThatFallsSilentIsDetectedAsDead) {
  ASSERT_NO_FATAL_FAILURE(start_server(300, 200));
  ASSERT_NO_FATAL_FAILURE(connect());
  const std::string first = client_->session_id();
  // By the protocol a ping is due every 300 ms with 200 ms of grace, so about 500 ms of silence
  // means a dead server, far less than the five-second wait below.
  server_->send({{"cmd", "freeze"}});
  // The frozen server never closes this connection itself: the disconnect it reports is ours.
  const auto gone = server_saw("disconnect", first);
  ASSERT_TRUE(gone);
  EXPECT_EQ(text_of(*gone, "reason"), "transport close");
  // The watch then has to open a fresh session, which also shows that the freeze does not keep the
  // server from taking new connections.
  EXPECT_TRUE(pump_until([&] { return client_->is_connected() && client_->session_id() != first; }));
}

TEST_F(OfficialServer, ConnectErrorIsLoggedAndRetriedByTheWatch) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  net::SocketIoClient::Options options;
  options.watch_period = milliseconds(100);
  options.heartbeat.shortest = milliseconds(200);
  client_ = make_client(options);
  client_->open(engine_url(port_), {{"refuse", true}});
  // open is called once, so it accounts for one refusal at most. The second and third can only
  // come from the watch trying again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_TRUE(server_->wait_event("refused", kWait)) << "attempt " << attempt;
  }
  EXPECT_FALSE(client_->is_connected());
  EXPECT_TRUE(client_->session_id().empty());
}

TEST_F(OfficialServer, CloseSaysGoodbyeAndStopsTheWatch) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  ASSERT_NO_FATAL_FAILURE(connect());
  const std::string sid = client_->session_id();
  // There is no pumping between close and the next check, so the client must count as disconnected
  // as soon as close returns.
  client_->close();
  EXPECT_FALSE(client_->is_connected());
  const auto gone = server_saw("disconnect", sid);
  ASSERT_TRUE(gone);
  // This reason means the client sent a disconnect packet. A socket that just went away would be
  // reported as a transport close, as in the frozen server test.
  EXPECT_EQ(text_of(*gone, "reason"), "client namespace disconnect");
  client_->emit("AFTER", {{"n", "1"}});  // dropped: not connected
  pump_for(milliseconds(600));             // three watch periods
  server_->poll();
  // The count is still the one connection made by connect; a watch that kept running would have
  // added another in the meantime.
  EXPECT_EQ(server_->seen([](const json::object& l) { return text_of(l, "event") == "connection"; }).size(), 1U);
  EXPECT_TRUE(server_->seen([](const json::object& l) { return text_of(l, "name") == "AFTER"; }).empty());
  EXPECT_TRUE(client_->session_id().empty());
}

TEST_F(OfficialServer, BadUrlChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  client_ = make_client();
  // The host and port are those of the running server, so only the http scheme can keep the client
  // from connecting.
  client_->open("http://127.0.0.1:" + std::to_string(port_) + "/socket.io/", {});
  pump_for(milliseconds(300));
  EXPECT_FALSE(client_->is_connected());
  server_->poll();
  EXPECT_TRUE(server_->seen([](const json::object& l) { return text_of(l, "event") == "connection"; }).empty());
}

}  // namespace
