#pragma once
// Drives an EngineSession without sockets, as a script of inputs, and writes down everything it
// does as lines of text: what it writes on its WebSocket or its probe, how it answers polls and
// posts, its timers, its closes, and the Handler's calls, in the order they happen. The session's
// random socket ids read as "*"; "|" stands for the record separator of polling payloads.

#include <boost/json/array.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/transport/socketio/EngineSession.h"
#include "server/transport/socketio/Handler.h"
#include "server/transport/socketio/Metrics.h"
#include "server/transport/socketio/ServerConfig.h"
#include "server/transport/socketio/SessionActions.h"
#include "server/transport/socketio/SessionPort.h"

namespace session_test {

// How the test's Handler behaves.
struct HandlerRules {
  bool refuse_without_token = false;  // on_connect refuses an auth without "token"
  bool welcome = false;               // on_connect emits "WELCOME"
};

class SessionScript final : public transport::socketio::SessionActions,
                            public transport::socketio::Handler {
 public:
  SessionScript(transport::socketio::ServerConfig config, HandlerRules rules);
  ~SessionScript() override;

  // Runs one input and returns the lines it produced. Inputs:
  //   start ws | start polling       ws TEXT | wsb BYTES | ws ended
  //   poll | post BODY               probe | probe TEXT | probe binary | probe ended
  //   timer NAME                     emit NSP EVENT | disconnect NSP | shutdown
  //   stall writer | resume writer   (the WebSocket's writer stops taking from the outbox)
  std::vector<std::string> run(const std::string& input);

  transport::socketio::Metrics& metrics() { return metrics_; }

  // transport::socketio::Handler
  std::optional<std::string> on_connect(const transport::socketio::ConnectionPtr& conn) override;
  void on_event(const transport::socketio::ConnectionPtr& conn, const std::string& event,
                boost::json::array args, std::optional<std::uint64_t> ack_id) override;
  void on_binary_event(const transport::socketio::ConnectionPtr& conn, const std::string& event,
                       boost::json::array args, std::vector<std::string> attachments,
                       std::optional<std::uint64_t> ack_id) override;
  void on_disconnect(const transport::socketio::ConnectionPtr& conn, const std::string& reason) override;

 private:
  class Port;

  // SessionActions
  void write_websocket() override;
  void close_websocket(std::uint16_t code, std::string_view reason, bool after_outbox) override;
  void write_probe(std::string frame) override;
  void close_probe(std::uint16_t code, std::string_view reason) override;
  void adopt_probe() override;
  void answer_poll(std::string payload) override;
  void set_timer(Timer timer, std::chrono::milliseconds delay) override;
  void cancel_timer(Timer timer) override;
  void release() override;

  void note(std::string line);
  void drain_outbox();

  const transport::socketio::ServerConfig config_;
  const HandlerRules rules_;
  transport::socketio::Metrics metrics_;
  std::atomic<std::uint64_t> ids_{1};
  std::shared_ptr<Port> port_;
  std::unique_ptr<transport::socketio::EngineSession> session_;
  std::map<std::string, transport::socketio::ConnectionPtr> connections_;  // by namespace
  std::vector<std::string> lines_;
  bool stalled_ = false;
  std::chrono::steady_clock::time_point now_{};
};

}  // namespace session_test
