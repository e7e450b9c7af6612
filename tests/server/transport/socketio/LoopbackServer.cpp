/*
 * Starts the server for the fixture and opens sessions on it, from TCP connect through upgrade to
 * the open packet.
 */
#include "tests/server/transport/socketio/LoopbackServer.h"

namespace sio_test {

void LoopbackServer::start_server(const transport::socketio::ServerConfig& config) {
  server_ = std::make_unique<transport::socketio::Server>(config, handler_);
  const auto port = server_->start();
  // A fatal failure leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(port) << port.error();
  port_ = port.value();
}

std::optional<RawWebSocket> LoopbackServer::open_session(const char* source, int* status, std::string* body) {
  auto ws = RawWebSocket::connect(source, port_);
  if (!ws) {
    ADD_FAILURE() << "no TCP connection from " << source;
    return std::nullopt;
  }
  const int answer = ws->upgrade(body);
  // Set before the early return, so refused callers can read it.
  if (status != nullptr) *status = answer;
  if (answer != 101) return std::nullopt;
  const auto open = ws->next_frame(kWait);
  if (!open || open->payload.empty() || open->payload.front() != '0') return std::nullopt;
  return ws;
}

}  // namespace sio_test
