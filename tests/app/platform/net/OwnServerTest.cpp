// Our client against our own server: a round trip, then many clients at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "server/socketio/Server.h"
#include "tests/app/platform/net/ClientFixture.h"
#include "tests/interop/RecordingHandler.h"

namespace {

namespace json = boost::json;
using net_test::kWait;

class OwnServer : public net_test::ClientFixture {
 protected:
  void start_server(unsigned threads) {
    // Echo: every event "X" comes back to its sender as "X_RESULT" with the same data.
    handler_.set_event_rule([](const interop::RecordingHandler::Event& e) {
      e.conn->emit(e.name + "_RESULT", e.args);
    });
    sio_server::ServerConfig config;
    config.threads = threads;
    server_ = std::make_unique<sio_server::Server>(config, handler_);
    auto port = server_->start();
    ASSERT_TRUE(port) << port.error();
    port_ = port.value();
  }

  interop::RecordingHandler handler_;
  std::unique_ptr<sio_server::Server> server_;
  std::uint16_t port_ = 0;
};

TEST_F(OwnServer, RoundTripWithAuth) {
  ASSERT_NO_FATAL_FAILURE(start_server(1));
  auto client = make_client();
  std::vector<json::object> answers;
  client->on("REQ_LOGIN_RESULT", [&](const std::string&, const json::object& data) { answers.push_back(data); });
  client->open(engine_url(port_), {{"token", "t-1"}});
  ASSERT_TRUE(pump_until([&] { return client->is_connected(); }));
  const auto conn = handler_.wait_connection(0, kWait);
  ASSERT_TRUE(conn);
  EXPECT_EQ(conn->auth(), (json::object{{"token", "t-1"}}));
  EXPECT_EQ(client->session_id(), conn->sid());

  const json::object login{{"username", "Guest\xE2\x9C\x93"}, {"password", "p\"w\\d"}};
  client->emit("REQ_LOGIN", login);
  ASSERT_TRUE(pump_until([&] { return answers.size() == 1; }));
  EXPECT_EQ(answers.front(), login);

  client->close();
  const auto gone = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->reason, "client namespace disconnect");
}

TEST_F(OwnServer, ManyConcurrentClientsLoseAndReorderNothing) {
  constexpr int kClients = 200;
  constexpr int kEvents = 20;
  ASSERT_NO_FATAL_FAILURE(start_server(4));
  std::vector<std::unique_ptr<net::SocketIoClient>> clients;
  std::vector<std::vector<int>> received(kClients);
  for (int c = 0; c < kClients; ++c) {
    clients.push_back(make_client());
    clients.back()->on("SEQ_RESULT", [&received, c](const std::string&, const json::object& data) {
      received[static_cast<std::size_t>(c)].push_back(static_cast<int>(data.at("seq").as_int64()));
    });
    clients.back()->open(engine_url(port_), {{"client", c}});
  }
  ASSERT_TRUE(pump_until([&] {
    return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->is_connected(); });
  }, std::chrono::milliseconds(20000)));

  for (int i = 0; i < kEvents; ++i) {
    for (auto& client : clients) client->emit("SEQ", {{"seq", i}});
  }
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
  for (const auto& event : handler_.events()) {
    per_connection[event.conn->id()].push_back(static_cast<int>(event.args.at(0).at("seq").as_int64()));
  }
  EXPECT_EQ(per_connection.size(), static_cast<std::size_t>(kClients));
  for (const auto& [id, seqs] : per_connection) EXPECT_EQ(seqs, expected) << "connection " << id;
  EXPECT_FALSE(handler_.overlapped());
  EXPECT_EQ(server_->metrics().connections_open, static_cast<std::uint64_t>(kClients));
}

}  // namespace
