#pragma once
// One player's connection to the game server in tests: the official socket.io-client (npm) peer,
// with the game's request and answer shape (one object each way).

#include <boost/json/object.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tests/interop/NodePeer.h"

namespace game_test {

inline constexpr std::chrono::milliseconds kWait{5000};

class GameClient {
 public:
  // Connects to the server on `port` with `auth` as namespace payload and waits for the connect;
  // a failed test and nothing when it does not come. `transports` as client.js takes them:
  // "websocket", or "default" for the client's own start on long-polling and its upgrade.
  static std::unique_ptr<GameClient> connect(std::uint16_t port, const boost::json::object& auth = {},
                                             const std::string& transports = "websocket");

  void emit(const std::string& event, const boost::json::object& data);
  // Sends any arguments as they are (for malformed requests).
  void emit_raw(const std::string& event, const boost::json::array& args);
  // Sends `data` with `bytes` bytes of binary data at `key`, as a binary attachment.
  void emit_binary(const std::string& event, const boost::json::object& data, const std::string& key,
                   std::size_t bytes);

  // The object of the next `event` the server sent, waiting up to `timeout`.
  std::optional<boost::json::object> answer(const std::string& event, std::chrono::milliseconds timeout = kWait);
  // Sends `event` and waits for `answer_event`.
  std::optional<boost::json::object> ask(const std::string& event, const boost::json::object& data,
                                         const std::string& answer_event);
  // True once the server has closed this connection.
  bool disconnected(std::chrono::milliseconds timeout = kWait);

 private:
  explicit GameClient(std::unique_ptr<interop::NodePeer> peer);

  std::unique_ptr<interop::NodePeer> peer_;
};

// The text of a JSON string value at `key`, "" when absent or not a string.
std::string text(const boost::json::object& object, const std::string& key);
// The integer at `key`, or nothing when it is absent or not a JSON integer.
std::optional<std::int64_t> integer(const boost::json::object& object, const std::string& key);

}  // namespace game_test
