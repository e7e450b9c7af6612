// Our client against our own server: a round trip, then many clients at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "server/transport/socketio/Server.h"
#include "tests/app/platform/net/ClientFixture.h"
#include "tests/interop/RecordingHandler.h"

namespace {

namespace json = boost::json;
using net_test::kWait;

// Runs the server inside the test process, so the tests can compare the client's view with the
// server's own connections, events and metrics. server_ is given handler_ and is declared after
// it, so that it is destroyed first.
class OwnServer : public net_test::ClientFixture {
 protected:
  void start_server(unsigned threads) {
    // Echo: every event "X" comes back to its sender as "X_RESULT" with the same data.
    handler_.set_event_rule([](const interop::RecordingHandler::Event& e) {
      // Sends the whole argument list back, so the first argument the client gets is the object it
      // sent.
      e.conn->emit(e.name + "_RESULT", e.args);
    });
    transport::socketio::ServerConfig config;
    config.threads = threads;
    // Every client here comes from 127.0.0.1, and all at once.
    config.max_connections_per_address = config.max_connections;
    // All the per-address limits are lifted to the overall one. If one stayed lower, some of the
    // 200 clients in ManyClients could be turned away and the wait for all of them would time out.
    config.max_sockets_per_address = config.max_connections;
    config.handshake_burst_per_address = static_cast<double>(config.max_connections);
    server_ = std::make_unique<transport::socketio::Server>(config, handler_);
    auto port = server_->start();
    ASSERT_TRUE(port) << port.error();
    port_ = port.value();
  }

  interop::RecordingHandler handler_;
  std::unique_ptr<transport::socketio::Server> server_;
  std::uint16_t port_ = 0;
};

TEST_F(OwnServer, RoundTripWithAuth) {
  ASSERT_NO_FATAL_FAILURE(start_server(1));
  auto client = make_client();
  std::vector<json::object> answers;
  client->on("REQ_LOGIN_RESULT", [&](const std::string&, const json::object& data) { answers.push_back(data); });
  client->open(engine_url(port_), {{"token", "t-1"}});
  ASSERT_TRUE(pump_until([&] { return client->is_connected(); }));
  // Index 0 is the first connection the handler recorded. Its auth and sid must be the ones the
  // client sent and was given.
  const auto conn = handler_.wait_connection(0, kWait);
  ASSERT_TRUE(conn);
  EXPECT_EQ(conn->auth(), (json::object{{"token", "t-1"}}));
  EXPECT_EQ(client->session_id(), conn->sid());

  // A non-ASCII character, a quote and a backslash must survive encoding and decoding in both
  // directions.
  const json::object login{{"username", "Guest\xE2\x9C\x93"}, {"password", "p\"w\\d"}};
  client->emit("REQ_LOGIN", login);
  ASSERT_TRUE(pump_until([&] { return answers.size() == 1; }));
  EXPECT_EQ(answers.front(), login);

  client->close();
  const auto gone = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->reason, "client namespace disconnect");
}

// Each client on a thread of its own, or all of them sharing two.
class ManyClients : public OwnServer, public testing::WithParamInterface<int> {
 protected:
  // Parameter 0 gives default options, so each client runs a thread of its own. Otherwise the
  // threads are made on the first call and dealt out in turn: with two threads, client 5 gets 5 %
  // 2 = 1, the second one.
  net::SocketIoClient::Options options_for(int client) {
    if (GetParam() == 0) return {};
    if (threads_.empty())
      for (int i = 0; i < GetParam(); ++i) threads_.push_back(std::make_shared<net::IoThread>());
    net::SocketIoClient::Options options;
    options.io = threads_[static_cast<std::size_t>(client) % threads_.size()];
    return options;
  }

  // Held by the fixture, so the threads are still there when the clients, which are local to the
  // test, are destroyed.
  std::vector<std::shared_ptr<net::IoThread>> threads_;
};

TEST_P(ManyClients, LoseAndReorderNothing) {
  constexpr int kClients = 200;
  constexpr int kEvents = 20;
  ASSERT_NO_FATAL_FAILURE(start_server(4));
  std::vector<std::unique_ptr<net::SocketIoClient>> clients;
  // Sized before any client exists, as the handlers keep a reference to it; slot c belongs to
  // client c. It needs no lock because the handlers run on the test thread, through queue_.
  std::vector<std::vector<int>> received(kClients);
  for (int c = 0; c < kClients; ++c) {
    clients.push_back(make_client(options_for(c)));
    // c is captured by value since the loop changes it; by reference, the handlers would not keep
    // their own slot.
    clients.back()->on("SEQ_RESULT", [&received, c](const std::string&, const json::object& data) {
      received[static_cast<std::size_t>(c)].push_back(static_cast<int>(data.at("seq").as_int64()));
    });
    clients.back()->open(engine_url(port_), {{"client", c}});
  }
  ASSERT_TRUE(pump_until([&] {
    return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->is_connected(); });
  }, std::chrono::milliseconds(20000)));

  // Goes round by round and not client by client, so the traffic of the 200 connections is mixed:
  // 20 rounds make 4000 events.
  for (int i = 0; i < kEvents; ++i) {
    for (auto& client : clients) client->emit("SEQ", {{"seq", i}});
  }
  // Uses >= and not ==, so that a duplicated event ends the wait and then fails the comparison
  // below, where the list shows what went wrong.
  const auto all_in = [&] {
    return std::all_of(received.begin(), received.end(),
                       [](const auto& list) { return list.size() >= static_cast<std::size_t>(kEvents); });
  };
  ASSERT_TRUE(pump_until(all_in, std::chrono::milliseconds(20000)));

  std::vector<int> expected(kEvents);
  for (int i = 0; i < kEvents; ++i) expected[static_cast<std::size_t>(i)] = i;
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(received[static_cast<std::size_t>(c)], expected) << "client " << c;

  // On the server too, each connection's events arrived complete and in order, one call at a time.
  std::map<std::uint64_t, std::vector<int>> per_connection;
  // Grouped by connection because the order between connections is free; only the order within one
  // is promised.
  for (const auto& event : handler_.events()) {
    per_connection[event.conn->id()].push_back(static_cast<int>(event.args.at(0).at("seq").as_int64()));
  }
  EXPECT_EQ(per_connection.size(), static_cast<std::size_t>(kClients));
  for (const auto& [id, seqs] : per_connection) EXPECT_EQ(seqs, expected) << "connection " << id;
  EXPECT_FALSE(handler_.overlapped());
  // The clients are still alive here, so the server must count every one of them as open.
  EXPECT_EQ(server_->metrics().connections_open, static_cast<std::uint64_t>(kClients));
}

INSTANTIATE_TEST_SUITE_P(Threads, ManyClients, testing::Values(0, 2),
                         [](const auto& param_info) { return param_info.param == 0 ? "OwnThreads" : "TwoSharedThreads"; });

// A client that goes while the shared thread still serves others: its handlers and its delivery
// stop at once, its connection closes, and the others carry on.
TEST_F(OwnServer, AClientLeavesASharedThreadWithoutDisturbingTheOthers) {
  ASSERT_NO_FATAL_FAILURE(start_server(1));
  auto thread = std::make_shared<net::IoThread>();
  net::SocketIoClient::Options options;
  options.io = thread;
  // Atomic because the delivery function may run on the shared network thread while the test
  // thread sets or reads these two.
  std::atomic<bool> gone{false};
  std::atomic<int> delivered_after_going{0};
  // Built by hand and not with make_client, so that its delivery function can count calls made
  // after the client has gone. Jobs still go to the same queue.
  auto going = std::make_unique<net::SocketIoClient>(
      [&](std::function<void()> job) {
        if (gone) ++delivered_after_going;
        queue_.post(std::move(job));
      },
      options);
  auto staying = make_client(options);
  int heard = 0;
  staying->on("PING_RESULT", [&](const std::string&, const json::object&) { ++heard; });
  going->on("PING_RESULT", [](const std::string&, const json::object&) { ADD_FAILURE() << "handler after going"; });
  going->open(engine_url(port_), {});
  staying->open(engine_url(port_), {});
  ASSERT_TRUE(pump_until([&] { return going->is_connected() && staying->is_connected(); }));

  // Echoes for the going client are on their way when it goes.
  for (int i = 0; i < 50; ++i) going->emit("PING", {{"i", i}});
  going.reset();
  // Set only after the destructor has returned: a delivery during destruction is allowed, while
  // one from here on is counted as an error.
  gone = true;
  ASSERT_TRUE(handler_.wait_disconnect(kWait));
  // Sent after the server has seen the other client leave, so the answer proves that the shared
  // thread is still serving.
  staying->emit("PING", {});
  ASSERT_TRUE(pump_until([&] { return heard == 1; }));
  // Pumps a little longer so that a late delivery or handler call for the gone client has time to
  // show.
  pump_for(std::chrono::milliseconds(100));
  EXPECT_EQ(delivered_after_going, 0);
  EXPECT_TRUE(staying->is_connected());
}

}  // namespace
