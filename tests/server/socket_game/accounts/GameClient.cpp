/*
 * Turns calls from a test into JSON commands for a Node process running client.js, and turns the
 * lines that process reports back into answers. A client is handed out only after its peer
 * reported the connect, so the other methods start from an open connection. Sending does not wait
 * for the server; ask pairs a send with a wait for the named answer. Failures come back as null or
 * nothing, so callers check before they dereference.
 */
#include "GameClient.h"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

namespace game_test {

namespace json = boost::json;

GameClient::GameClient(std::unique_ptr<interop::NodePeer> peer) : peer_(std::move(peer)) {}

std::unique_ptr<GameClient> GameClient::connect(std::uint16_t port, const json::object& auth,
                                                const std::string& transports) {
  auto peer = interop::NodePeer::start("client.js", {"--url", "http://127.0.0.1:" + std::to_string(port), "--auth",
                                                     json::serialize(auth), "--transports", transports});
  if (!peer) {
    ADD_FAILURE() << peer.error();
    return nullptr;
  }
  if (!(*peer)->wait_event("connect", kWait)) {
    ADD_FAILURE() << "no connect from the game server on port " << port;
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<GameClient>(new GameClient(std::move(peer).value()));
}

void GameClient::emit(const std::string& event, const json::object& data) { emit_raw(event, json::array{data}); }

void GameClient::emit_raw(const std::string& event, const json::array& args) {
  peer_->send(json::object{{"cmd", "emit"}, {"event", event}, {"args", args}});
}

// Only the number of bytes goes to the peer, not the bytes themselves.
void GameClient::emit_binary(const std::string& event, const json::object& data, const std::string& key,
                             std::size_t bytes) {
  peer_->send(json::object{{"cmd", "binary"}, {"event", event}, {"data", data}, {"key", key}, {"bytes", bytes}});
}

std::optional<json::object> GameClient::answer(const std::string& event, std::chrono::milliseconds timeout) {
  // Both the kind of line and the event name must match, so the peer's own reports, such as
  // "connect", are not taken for an answer.
  const auto line = peer_->wait_for(
      [&](const json::object& l) {
        return interop::text_of(l, "event") == "message" && interop::text_of(l, "name") == event;
      },
      timeout);
  // Silence until the timeout is not a test failure here, so a test can also check that nothing
  // came; ask adds the failure itself.
  if (!line) return std::nullopt;
  const auto* args = line->if_contains("args");
  // An answer of the wrong shape does fail the test. Only the first argument is checked and
  // returned.
  if (args == nullptr || !args->is_array() || args->get_array().empty() || !args->get_array()[0].is_object()) {
    ADD_FAILURE() << event << " came without an object argument";
    return std::nullopt;
  }
  return args->get_array()[0].get_object();
}

std::optional<json::object> GameClient::ask(const std::string& event, const json::object& data,
                                            const std::string& answer_event) {
  emit(event, data);
  auto got = answer(answer_event);
  if (!got) ADD_FAILURE() << "no " << answer_event << " after " << event;
  return got;
}

bool GameClient::disconnected(std::chrono::milliseconds timeout) {
  return peer_->wait_event("disconnect", timeout).has_value();
}

std::string text(const json::object& object, const std::string& key) {
  const auto* value = object.if_contains(key);
  return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

std::optional<std::int64_t> integer(const json::object& object, const std::string& key) {
  const auto* value = object.if_contains(key);
  // Boost.JSON parses 5 as int64, but 5.0 as a double and numbers above the int64 range as uint64
  // or double, so those give nothing, as does the text "5".
  if (value == nullptr || !value->is_int64()) return std::nullopt;
  return value->get_int64();
}

}  // namespace game_test
