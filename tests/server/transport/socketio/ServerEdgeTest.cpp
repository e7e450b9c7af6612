// What no well-behaved client does, seen through a bare WebSocket (tests/interop/node/raw-ws.js),
// a bare TCP socket and plain HTTP requests.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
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
using transport::socketio::CloseCause;
using transport::socketio::ServerConfig;
using std::chrono::milliseconds;

// An upper bound for one wait. It has to stay well above the 300 ms handshake timeouts set below,
// or a test would give up before the server acts.
constexpr milliseconds kWait{5000};

// Runs a real server on loopback for each test, with a recording handler on the server side and
// Node scripts as clients. A test calls start_server() first, since engine_url() needs the port it
// stores, and then compares what the peer saw with what the handler was told.
class ServerEdge : public testing::Test {
 protected:
  // The ASSERT in here leaves just this function, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void start_server(ServerConfig config = {}) {
    server_ = std::make_unique<transport::socketio::Server>(config, handler_);
    // Installed before start(), so the routes are in place for the first request. Targets are
    // compared whole.
    server_->set_http_handler([this](const transport::socketio::HttpRequest& request) {
      if (request.target == "/healthz") return transport::socketio::HttpResponse{200, "text/plain", "ok"};
      if (request.target == "/metrics") return transport::socketio::HttpResponse{200, "text/plain", server_->metrics_text()};
      // Answers with the content type, a bar and the body, so a test can match "|" plus the body
      // whatever content type the client sent.
      if (request.method == "POST" && request.target == "/echo") {
        return transport::socketio::HttpResponse{200, "application/json",
                                        std::string(request.header("content-type").value_or("")) + "|" + request.body};
      }
      return transport::socketio::HttpResponse{404, "text/plain", "no route"};
    });
    // The port is taken from what start() returns, not from the config.
    auto port = server_->start();
    ASSERT_TRUE(port) << port.error();
    port_ = port.value();
  }

  std::string engine_url() const {
    return "ws://127.0.0.1:" + std::to_string(port_) + "/socket.io/?EIO=4&transport=websocket";
  }

  std::unique_ptr<NodePeer> peer(const std::string& script, const std::vector<std::string>& args) {
    auto started = NodePeer::start(script, args);
    if (!started) {
      // A function that returns a value cannot use ASSERT, so this records the failure and returns
      // null. Callers must check the pointer before using it.
      ADD_FAILURE() << started.error();
      return nullptr;
    }
    return std::move(started).value();
  }

  // The next frame the bare WebSocket received.
  static std::string next_frame(NodePeer& ws) {
    const auto frame = ws.wait_event("frame", kWait);
    return frame ? text_of(*frame, "text") : "<no frame>";
  }

  // A bare WebSocket past the open packet, joined to the main namespace; null (with a failure
  // recorded) when either step does not happen.
  struct Joined {
    std::unique_ptr<NodePeer> ws;
    transport::socketio::ConnectionPtr conn;
  };
  // Leaves the server's answer to the connect unread, so a caller that goes on to read frames
  // would get that one first.
  Joined joined_socket() {
    auto ws = peer("raw-ws.js", {"--url", engine_url()});
    if (!ws) return {};
    // Waits for the open packet and drops it, so the connect is not sent before the session is
    // open.
    next_frame(*ws);
    // "4" is an Engine.IO message and "0" a Socket.IO connect; with no namespace given it means
    // "/".
    ws->send({{"cmd", "send"}, {"text", "40"}});
    auto conn = handler_.wait_connection(0, kWait);
    EXPECT_TRUE(conn) << "the namespace connect was not seen";
    return {std::move(ws), std::move(conn)};
  }

  // Declared before server_, so it is destroyed after the server that was built with a reference
  // to it.
  interop::RecordingHandler handler_;
  std::unique_ptr<transport::socketio::Server> server_;
  std::uint16_t port_ = 0;
};

TEST_F(ServerEdge, OpenPacketThenConnectAnswerThenWhatOnConnectEmitted) {
  handler_.set_connect_rule([](const transport::socketio::ConnectionPtr& conn) -> std::optional<std::string> {
    // Emitted while the connect is still being decided. The client must nevertheless see the
    // connect answer before this event, which the two frame checks at the end of the exchange
    // prove.
    conn->emit("WELCOME", json::object{{"n", "1"}});
    return std::nullopt;
  });
  ServerConfig config;
  config.ping_interval = milliseconds(25000);
  config.ping_timeout = milliseconds(20000);
  // An odd value, so that finding it in maxPayload shows the setting was passed through.
  config.max_frame_bytes = 123456;
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  auto ws = peer("raw-ws.js", {"--url", engine_url()});
  ASSERT_TRUE(ws);

  const std::string open = next_frame(*ws);
  ASSERT_EQ(open.front(), '0') << open;
  // The leading "0" is the packet type for open; the rest is the JSON handshake.
  const json::object handshake = json::parse(open.substr(1)).as_object();
  EXPECT_EQ(handshake.at("sid").as_string().size(), 20U);
  // Already on a WebSocket, there is nothing to upgrade to. The polling handshake in the Routes
  // cases lists "websocket" here.
  EXPECT_EQ(handshake.at("upgrades"), json::array{});
  EXPECT_EQ(handshake.at("pingInterval"), 25000);
  EXPECT_EQ(handshake.at("pingTimeout"), 20000);
  EXPECT_EQ(handshake.at("maxPayload"), 123456);

  // A namespace we do not serve gets socket.io's answer, and "/" still works afterwards.
  ws->send({{"cmd", "send"}, {"text", "40/admin,"}});
  // "44" is a message holding a connect error, followed by the namespace it concerns.
  EXPECT_EQ(next_frame(*ws), R"(44/admin,{"message":"Invalid namespace"})");
  ws->send({{"cmd", "send"}, {"text", "40"}});
  // Index 0 is the "/" connection, so the refused namespace must not have reached the handler as a
  // connection.
  const auto conn = handler_.wait_connection(0, kWait);
  ASSERT_TRUE(conn);
  EXPECT_EQ(next_frame(*ws), "40{\"sid\":\"" + conn->socket_id() + "\"}");
  EXPECT_EQ(next_frame(*ws), R"(42["WELCOME",{"n":"1"}])");
  // The connection carries two ids: sid() is the one from the open packet, while socket_id() is
  // the one in the connect answer.
  EXPECT_EQ(conn->sid(), handshake.at("sid").as_string());
  // The connect was a bare "40" with no payload to take auth from.
  EXPECT_TRUE(conn->auth().empty());
}

struct BadFrame {
  const char* name;
  const char* text;
  int close_code;
  // The command for the peer script; a case overrides it to send its text as a binary message.
  const char* cmd = "send";
};

class ServerEdgeBadFrames : public ServerEdge, public testing::WithParamInterface<BadFrame> {};

// The WebSocket close code differs by case, but the handler is told "parse error" for each of
// them. The namespace is joined first, because otherwise there would be no connection whose
// disconnect could be reported.
TEST_P(ServerEdgeBadFrames, CloseWithParseError) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  const auto [ws, conn] = joined_socket();
  ASSERT_TRUE(ws && conn);
  ws->send({{"cmd", GetParam().cmd}, {"text", GetParam().text}});
  const auto closed = ws->wait_event("close", kWait);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->at("code"), GetParam().close_code);
  EXPECT_FALSE(text_of(*closed, "reason").empty());
  const auto seen = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->reason, "parse error");
}

// "451-" announces one attachment, so the valid placeholder number is 0 and "num":1 points past
// it. A leading "b" marks base64 data, a form that belongs to polling; it closes with 1003
// (unsupported data) where the others get 1007 (invalid payload).
INSTANTIATE_TEST_SUITE_P(Frames, ServerEdgeBadFrames,
                         testing::Values(BadFrame{"garbage", "hello", 1007},
                                         BadFrame{"bad_json", "42[\"X\",{]", 1007},
                                         BadFrame{"placeholder_past_the_attachments",
                                                  "451-[\"X\",{\"_placeholder\":true,\"num\":1}]", 1007},
                                         BadFrame{"reserved_name", "42[\"disconnect\"]", 1007},
                                         BadFrame{"base64_in_a_text_frame", "bAQID", 1003},
                                         // A binary message no BINARY_EVENT announced.
                                         BadFrame{"binary_frame", "42[\"X\"]", 1007, "binary"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ServerEdge, FragmentsPingsBurstsAndTheClientsCloseHandshake) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  auto ws = peer("raw-ws.js", {"--url", engine_url()});
  ASSERT_TRUE(ws);
  next_frame(*ws);
  // Neither part is a valid connect alone, so a connection appears only if the server joins the
  // fragments before parsing.
  ws->send({{"cmd", "fragments"}, {"parts", json::array{"4", "0"}}});
  const auto conn = handler_.wait_connection(0, kWait);
  ASSERT_TRUE(conn);
  EXPECT_EQ(next_frame(*ws), "40{\"sid\":\"" + conn->socket_id() + "\"}");

  ws->send({{"cmd", "ping"}, {"text", "still there?"}});
  const auto pong = ws->wait_event("pong", kWait);
  ASSERT_TRUE(pong);
  // A pong has to carry the ping's payload back unchanged.
  EXPECT_EQ(text_of(*pong, "text"), "still there?");

  // The cuts fall inside the event name and inside a key, so parsing part by part would fail.
  ws->send({{"cmd", "fragments"}, {"parts", json::array{"42[\"RO", "LL\",{\"v", "\":\"6\"}]"}}});
  const auto roll = handler_.wait_event("ROLL", kWait);
  ASSERT_TRUE(roll);
  EXPECT_EQ(roll->args, json::parse(R"([{"v":"6"}])"));

  // Emitted faster than they can go out one by one: they leave in fewer writes, still in order
  // and each its own message. Sizes cross the 16-bit length encoding.
  for (int i = 0; i < 300; ++i) {
    // Pads grow from 0 to 299 * 250 = 74750 bytes; from i = 263 on (65750) a frame no longer fits
    // a 16-bit length. Together they hold 11,212,500 bytes, and the assert needs every emit
    // accepted, so smaller default queue limits can fail here.
    ASSERT_TRUE(conn->emit("N", json::object{{"i", std::to_string(i)}, {"pad", std::string(i * 250, 'p')}}));
  }
  for (int i = 0; i < 300; ++i) {
    const std::string frame = next_frame(*ws);
    // Drops the "42" prefix; element 0 is the event name and element 1 the object.
    const auto args = json::parse(frame.substr(2)).as_array();
    // Fatal, so one lost or misplaced frame ends the test instead of failing again for those after
    // it.
    ASSERT_EQ(args.at(1).at("i").as_string(), std::to_string(i)) << frame.substr(0, 40);
    ASSERT_EQ(args.at(1).at("pad").as_string().size(), static_cast<std::size_t>(i * 250));
  }

  ws->send({{"cmd", "close"}, {"code", 4000}, {"reason", "bye"}});
  const auto closed = ws->wait_event("close", kWait);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->at("code"), 4000);  // the server answers with the client's code
  const auto seen = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->reason, "transport close");
  EXPECT_FALSE(conn->connected());
}

TEST_F(ServerEdge, NamespaceConnectMustComeWithinTheHandshakeTimeout) {
  ServerConfig config;
  config.handshake_timeout = milliseconds(300);
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  // The peer opens the WebSocket but never sends "40", so reaching the open packet is not enough
  // to satisfy the timeout.
  auto ws = peer("raw-ws.js", {"--url", engine_url()});
  ASSERT_TRUE(ws);
  const auto closed = ws->wait_event("close", kWait);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->at("code"), 1008);
  EXPECT_EQ(text_of(*closed, "reason"), "handshake timeout");
  // The cause is counted even though no namespace was joined; the handler, which never saw a
  // connection, hears of no disconnect.
  EXPECT_EQ(server_->metrics().closes_by(CloseCause::handshake_timeout), 1U);
  EXPECT_TRUE(handler_.disconnects().empty());
}

// Unlike the test above, no byte is sent at all, so the timeout must already run before an HTTP
// request arrives.
TEST_F(ServerEdge, SilentTcpConnectionIsDroppedAfterTheHandshakeTimeout) {
  ServerConfig config;
  config.handshake_timeout = milliseconds(300);
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port_);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  pollfd readable{fd, POLLIN, 0};
  // poll() also reports a hang-up as an event, so 1 means something happened on the socket and the
  // read below tells what.
  ASSERT_EQ(poll(&readable, 1, static_cast<int>(kWait.count())), 1);
  char byte = 0;
  EXPECT_LE(read(fd, &byte, 1), 0);  // end of stream (or reset): the server hung up
  close(fd);
}

TEST_F(ServerEdge, ClientThatStopsReadingOverflowsItsQueueAndIsClosed) {
  ServerConfig config;
  // A small queue, so that it fills soon after the socket buffers do.
  config.max_queued_frames = 64;
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  const auto [ws, conn] = joined_socket();
  ASSERT_TRUE(ws && conn);
  ws->send({{"cmd", "pause"}});
  // Waits until the script confirms the pause; frames sent earlier could still be read and keep
  // the queue from filling.
  ASSERT_TRUE(ws->wait_event("done", kWait));

  // Far more than the socket buffers and the queue hold together.
  const json::object data{{"fill", std::string(4096, 'x')}};
  // The cap keeps the loop finite if no emit is refused: 50000 frames of 4096 bytes are about 205
  // MB. Ending below it means emit() returned false.
  int sent = 0;
  while (sent < 50000 && conn->emit("FILL", data)) ++sent;
  EXPECT_LT(sent, 50000);
  const auto seen = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->reason, "queue overflow");
  EXPECT_FALSE(conn->connected());
}

TEST_F(ServerEdge, ConnectionsPastTheLimitAreRefused) {
  ServerConfig config;
  config.max_connections = 1;
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  auto first = peer("raw-ws.js", {"--url", engine_url()});
  ASSERT_TRUE(first);
  // Reading the open packet proves the first connection holds the single place before the second
  // one tries.
  next_frame(*first);
  auto second = peer("raw-ws.js", {"--url", engine_url()});
  ASSERT_TRUE(second);
  // The refusal comes as a plain HTTP answer to the upgrade request, so there is no WebSocket
  // close to wait for.
  const auto refused = second->wait_event("http", kWait);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->at("status"), 503);
}

// One request and what its answer must hold. body_part is searched for as a substring, so ""
// accepts any body, and a null cors means no allow-origin value may come back.
struct HttpCase {
  const char* name;
  const char* target;
  const char* method;
  std::size_t body_bytes;
  int status;
  const char* body_part;
  const char* origin = nullptr;  // the Origin header a browser page would send
  const char* cors = nullptr;    // the Access-Control-Allow-Origin expected back
};

constexpr const char* kGameOrigin = "http://game.example";

// Adds plain HTTP requests to the fixture. Each request() starts a script of its own and waits for
// the answer, so polling state is carried from one call to the next by the sid in the target
// alone.
class ServerHttp : public ServerEdge, public testing::WithParamInterface<HttpCase> {
 protected:
  // One request by fetch(); its "response" line.
  std::optional<json::object> request(const std::string& target, const std::string& method,
                                      const std::string& body = {}, const json::object& headers = {}) {
    std::vector<std::string> args{"--url", "http://127.0.0.1:" + std::to_string(port_) + target, "--method",
                                  method, "--headers", json::serialize(headers)};
    // fetch() rejects a GET that has a body, so an empty one is left out rather than passed as "".
    if (!body.empty()) {
      args.emplace_back("--body");
      args.emplace_back(body);
    }
    auto fetch = peer("http-request.js", args);
    if (!fetch) return std::nullopt;
    return fetch->wait_event("response", kWait);
  }
};

TEST_P(ServerHttp, Answers) {
  ServerConfig config;
  // Sits between the two POST bodies sent to /echo: 10 bytes pass, 5000 are refused.
  config.max_http_body_bytes = 1024;
  // Applies to all cases, including those that send no Origin; these are still served.
  config.allowed_origins = {kGameOrigin};
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  const HttpCase& c = GetParam();
  json::object headers;
  if (c.origin != nullptr) headers["Origin"] = c.origin;
  const auto response = request(c.target, c.method, std::string(c.body_bytes, 'b'), headers);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->at("status"), c.status);
  EXPECT_NE(text_of(*response, "body").find(c.body_part), std::string::npos) << text_of(*response, "body");
  const auto& answer_headers = response->at("headers").as_object();
  // Compared in refusals too: an allowed page needs the header to read the error, and a foreign
  // page must not get it.
  EXPECT_EQ(text_of(answer_headers, "access-control-allow-origin"), c.cors ? c.cors : "");
}

// Each case gets a fresh server, which is why metrics can expect a total of 0. The origin "null"
// in the last preflight is the text browsers send for a page without a usable origin, not a
// missing header, so it is checked against the list and refused. The polling refusals are told
// apart by their body, as they share status 400.
INSTANTIATE_TEST_SUITE_P(
    Routes, ServerHttp,
    testing::Values(
        HttpCase{"polling_handshake", "/socket.io/?EIO=4&transport=polling", "GET", 0, 200,
                 "\"upgrades\":[\"websocket\"]"},
        HttpCase{"poll_of_an_unknown_session", "/socket.io/?EIO=4&transport=polling&sid=nobody", "GET", 0,
                 400, "Session ID unknown"},
        HttpCase{"post_without_a_session", "/socket.io/?EIO=4&transport=polling", "POST", 2, 400,
                 "Bad handshake method"},
        HttpCase{"unknown_transport", "/socket.io/?EIO=4&transport=flash", "GET", 0, 400, "Transport unknown"},
        HttpCase{"old_protocol", "/socket.io/?EIO=3&transport=polling", "GET", 0, 400, "Unsupported protocol"},
        HttpCase{"websocket_without_upgrade", "/socket.io/?EIO=4&transport=websocket", "GET", 0, 400,
                 "needs a WebSocket upgrade"},
        HttpCase{"handshake_from_an_allowed_page", "/socket.io/?EIO=4&transport=polling", "GET", 0, 200,
                 "\"sid\"", kGameOrigin, kGameOrigin},
        HttpCase{"handshake_from_another_page", "/socket.io/?EIO=4&transport=polling", "GET", 0, 403,
                 "Forbidden", "http://elsewhere.example"},
        HttpCase{"refusal_to_an_allowed_page", "/socket.io/?EIO=4&transport=polling&sid=nobody", "GET", 0, 400,
                 "Session ID unknown", kGameOrigin, kGameOrigin},
        HttpCase{"preflight_from_an_allowed_page", "/socket.io/?EIO=4&transport=polling", "OPTIONS", 0, 204, "",
                 kGameOrigin, kGameOrigin},
        HttpCase{"preflight_from_another_page", "/socket.io/?EIO=4&transport=polling", "OPTIONS", 0, 403,
                 "Forbidden", "null"},
        HttpCase{"healthz", "/healthz", "GET", 0, 200, "ok"},
        HttpCase{"metrics", "/metrics", "GET", 0, 200, "sio_connections_total 0"},
        HttpCase{"post_body", "/echo", "POST", 10, 200, "|bbbbbbbbbb"},
        HttpCase{"body_too_large", "/echo", "POST", 5000, 413, "too large"},
        HttpCase{"unknown_route", "/nowhere", "GET", 0, 404, "no route"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Long-polling as a browser's XMLHttpRequest speaks it, one request at a time: the handshake, the
// namespace connect in a POST, its answer in the next GET; a body past the frame limit is refused
// and changes nothing, a broken packet ends the session.
TEST_F(ServerHttp, PollingRequestsOneByOne) {
  ServerConfig config;
  // Limits a polling body as well as a WebSocket frame; the oversized POST below relies on it.
  config.max_frame_bytes = 4096;
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  const auto open = request("/socket.io/?EIO=4&transport=polling&t=1", "GET");
  ASSERT_TRUE(open);
  ASSERT_EQ(open->at("status"), 200);
  EXPECT_EQ(text_of(*open, "type"), "text/plain; charset=UTF-8");
  const std::string body = text_of(*open, "body");
  ASSERT_EQ(body.front(), '0') << body;
  const std::string sid(json::parse(body.substr(1)).at("sid").as_string());
  // Later requests find the session through this sid; there is no lasting connection behind it.
  const std::string session = "/socket.io/?EIO=4&transport=polling&sid=" + sid;

  const auto connect = request(session, "POST", "40");
  ASSERT_TRUE(connect);
  EXPECT_EQ(connect->at("status"), 200);
  EXPECT_EQ(text_of(*connect, "body"), "ok");
  const auto conn = handler_.wait_connection(0, kWait);
  ASSERT_TRUE(conn);
  EXPECT_EQ(conn->sid(), sid);
  // The connect answer waited in the session until this GET came to fetch it.
  const auto answer = request(session, "GET");
  ASSERT_TRUE(answer);
  EXPECT_EQ(text_of(*answer, "body"), "40{\"sid\":\"" + conn->socket_id() + "\"}");

  // Two packets in one body, parted by the record separator. The literal is split because "\x1e42"
  // would be read as one long hex escape.
  const auto events = request(session, "POST", "42[\"A\",1]\x1e" "42[\"B\",2]");
  ASSERT_TRUE(events);
  EXPECT_EQ(text_of(*events, "body"), "ok");
  ASSERT_TRUE(handler_.wait_event_count(2, kWait));
  // Both packets are handled, in the order they stood in the body.
  EXPECT_EQ(handler_.events()[1].name, "B");

  // 8 + 5000 + 2 = 5010 bytes, above the limit of 4096.
  const auto too_big = request(session, "POST", "42[\"C\",\"" + std::string(5000, 'c') + "\"]");
  ASSERT_TRUE(too_big);
  EXPECT_EQ(too_big->at("status"), 413);
  EXPECT_TRUE(conn->connected()) << "a refused body changes nothing";

  // The body was read whole, as engine.io answers it; its packet ends the session.
  const auto broken = request(session, "POST", "42[\"D\"");
  ASSERT_TRUE(broken);
  EXPECT_EQ(text_of(*broken, "body"), "ok");
  const auto seen = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->reason, "parse error");
  // The sid is forgotten once the session has ended, so it gets the same answer as one that never
  // existed.
  const auto after = request(session, "GET");
  ASSERT_TRUE(after);
  EXPECT_NE(text_of(*after, "body").find("Session ID unknown"), std::string::npos);
}

TEST_F(ServerEdge, AWebSocketFromAnotherPageIsRefused) {
  ServerConfig config;
  config.allowed_origins = {kGameOrigin};
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  auto foreign = peer("raw-ws.js", {"--url", engine_url(), "--origin", "http://elsewhere.example"});
  ASSERT_TRUE(foreign);
  const auto refused = foreign->wait_event("http", kWait);
  ASSERT_TRUE(refused);
  // Refused during the upgrade, before any open packet. The allowed origin then succeeds on the
  // same server, so the refusal depends on the page and not on the server's state.
  EXPECT_EQ(refused->at("status"), 403);
  auto allowed = peer("raw-ws.js", {"--url", engine_url(), "--origin", kGameOrigin});
  ASSERT_TRUE(allowed);
  EXPECT_EQ(next_frame(*allowed).front(), '0');
}

TEST_F(ServerEdge, StartFailsFastOnAPortInUseAndOnBadSettings) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  ServerConfig same_port;
  // The fixture's server is still listening on this port, so the second one must fail in start()
  // and return the error.
  same_port.port = port_;
  transport::socketio::Server second(same_port, handler_);
  const auto taken = second.start();
  ASSERT_FALSE(taken);
  EXPECT_NE(taken.error().find("in use"), std::string::npos) << taken.error();

  ServerConfig bad;
  bad.ping_interval = milliseconds(0);
  transport::socketio::Server third(bad, handler_);
  // The error has to name the bad setting, so a failure for some other reason does not pass.
  const auto refused = third.start();
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("ping interval"), std::string::npos) << refused.error();

  EXPECT_FALSE(server_->start()) << "a second start must be refused";
}

TEST_F(ServerEdge, StopClosesEveryConnectionAndTellsTheHandler) {
  ASSERT_NO_FATAL_FAILURE(start_server());
  const auto [ws, conn] = joined_socket();
  ASSERT_TRUE(ws && conn);
  server_->stop();
  // Read without waiting: by the time stop() returns, the handler must already have been told.
  const auto seen = handler_.disconnects();
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen.front().reason, "server shutting down");
  const auto closed = ws->wait_event("close", kWait);
  ASSERT_TRUE(closed);
  // 1001 means "going away", the WebSocket code for a server that shuts down.
  EXPECT_EQ(closed->at("code"), 1001);
  server_->stop();  // idempotent
}

}  // namespace
