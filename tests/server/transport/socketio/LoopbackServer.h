#pragma once
// A fixture: the real server on loopback, a recording handler, and bare WebSocket sessions from
// any source address in 127/8.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/transport/socketio/Server.h"
#include "tests/interop/RecordingHandler.h"
#include "tests/server/transport/socketio/RawWebSocket.h"

namespace sio_test {

class LoopbackServer : public testing::Test {
 protected:
  static constexpr std::chrono::milliseconds kWait{5000};

  void start_server(const transport::socketio::ServerConfig& config);
  // An upgraded socket from `source` past its open packet, or nothing (the answer's status in
  // `status`, a refusal's body in `body`).
  std::optional<RawWebSocket> open_session(const char* source, int* status = nullptr, std::string* body = nullptr);

  interop::RecordingHandler handler_;
  std::unique_ptr<transport::socketio::Server> server_;
  std::uint16_t port_ = 0;
};

}  // namespace sio_test
