/*
 * Drives an EngineSession from short text inputs and returns what it did as text lines, with no
 * sockets, threads or real timers. SessionScript plays both the session's actions and its handler,
 * so writes, timers and handler calls are noted in one list in the order they happen. run() clears
 * that list, feeds one input to the session and returns the lines it caused. Frames sent through a
 * connection come back by way of Port, which pushes them to the outbox and flushes.
 */
#include "tests/server/transport/socketio/SessionScript.h"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <regex>
#include <stdexcept>
#include <utility>

namespace session_test {

namespace json = boost::json;
namespace sio = transport::socketio;
using sio::ConnectionPtr;

namespace {

const char* timer_name(sio::SessionActions::Timer timer) {
  switch (timer) {
    case sio::SessionActions::Timer::heartbeat:
      return "heartbeat";
    case sio::SessionActions::Timer::handshake:
      return "handshake";
    case sio::SessionActions::Timer::upgrade:
      return "upgrade";
    case sio::SessionActions::Timer::linger:
      return "linger";
  }
  return "?";
}

// The reverse of timer_name(), found by trying each timer. A new timer has to be added to this
// list as well as to the switch.
sio::SessionActions::Timer timer_named(const std::string& name) {
  for (const auto timer : {sio::SessionActions::Timer::heartbeat, sio::SessionActions::Timer::handshake,
                           sio::SessionActions::Timer::upgrade, sio::SessionActions::Timer::linger}) {
    if (name == timer_name(timer)) return timer;
  }
  throw std::invalid_argument("no timer " + name);
}

// Random socket ids as "*", record separators as "|", so lines can be written down.
std::string readable(std::string text) {
  // Matches ids of exactly 20 characters, so the fixed session id "SID" stays readable in the
  // lines.
  static const std::regex socket_id(R"("sid":"[A-Za-z0-9_-]{20}")");
  text = std::regex_replace(text, socket_id, R"("sid":"*")");
  for (char& c : text) {
    if (c == '\x1e') c = '|';
  }
  return text;
}

std::string after(const std::string& input, std::size_t prefix) {
  // The size check lets an input end at its keyword: "post" has 4 characters, and substr(5) on it
  // would throw.
  return input.size() > prefix ? input.substr(prefix) : std::string();
}

}  // namespace

// The Connections' way back into the session, run at once as the test has a single thread.
class SessionScript::Port final : public sio::SessionPort {
 public:
  explicit Port(SessionScript& script) : script_(script) {}

  bool send_frame(std::string frame) override {
    // Looked up on each call, because the port is built before session_ exists.
    auto& session = *script_.session_;
    switch (session.outbox().push(std::move(frame))) {
      case sio::SendQueue::Push::start_writer:
        // Only the push that found no writer flushes; after queued, the write in flight picks the
        // frame up.
        session.flush();
        return true;
      case sio::SendQueue::Push::queued:
        return true;
      case sio::SendQueue::Push::overflow:
        // The queue has already closed itself by now; this lets the session end too, and false
        // tells the sender that the frame was not taken.
        session.close_for_overflow();
        return false;
      case sio::SendQueue::Push::closed:
        break;
    }
    return false;
  }
  void disconnect_socket(std::string socket_id, std::string reason) override {
    script_.session_->disconnect_socket(socket_id, reason);
  }

 private:
  SessionScript& script_;
};

// port_ has to exist before the session, which receives it here. The script passes itself twice,
// once for the actions and once as the handler.
SessionScript::SessionScript(sio::ServerConfig config, HandlerRules rules)
    : config_(std::move(config)), rules_(rules), port_(std::make_shared<Port>(*this)) {
  session_ =
      std::make_unique<sio::EngineSession>(config_, "SID", "10.0.0.1:5", ids_, *this, *this, port_, metrics_);
}

SessionScript::~SessionScript() = default;

std::vector<std::string> SessionScript::run(const std::string& input) {
  lines_.clear();
  // Each input happens one millisecond after the last, so the session sees time move forward
  // without a real clock.
  now_ += std::chrono::milliseconds(1);
  auto& session = *session_;
  // Exact inputs are tested before the prefixes that would swallow them: "ws ended" before "ws ",
  // "probe ended" and "probe binary" before "probe ".
  if (input == "start ws") {
    session.start(sio::EngineSession::Transport::websocket);
  } else if (input == "start polling") {
    session.start(sio::EngineSession::Transport::polling);
  } else if (input == "ws ended") {
    session.websocket_ended(sio::CloseCause::transport_close);
  } else if (input.rfind("ws ", 0) == 0) {
    session.receive_text(after(input, 3), now_);
  } else if (input.rfind("wsb ", 0) == 0) {
    session.receive_binary(after(input, 4), now_);
  } else if (input == "poll") {
    if (auto refusal = session.poll())
      note("refused " + std::to_string(refusal->status) + " " + refusal->body);
  } else if (input.rfind("post", 0) == 0) {
    std::string body = after(input, 5);
    for (char& c : body) {
      // The reverse of readable(): a script writes "|" where the body needs a record separator.
      if (c == '|') c = '\x1e';
    }
    const auto answer = session.post(body, now_);
    note("post " + std::to_string(answer.status) + " " + answer.body);
  } else if (input == "probe") {
    note(session.attach_probe() ? "probe attached" : "probe refused");
  } else if (input == "probe ended") {
    session.probe_ended();
  } else if (input == "probe binary") {
    session.probe_message("5", true);
  } else if (input.rfind("probe ", 0) == 0) {
    session.probe_message(after(input, 6), false);
  } else if (input.rfind("timer ", 0) == 0) {
    session.timer_fired(timer_named(after(input, 6)));
  } else if (input.rfind("emit ", 0) == 0) {
    // The search starts after "emit ". For "emit / HELLO" it finds the space at 6, giving
    // namespace "/" and event "HELLO". A namespace that was never accepted makes at() throw.
    const auto space = input.find(' ', 5);
    const bool sent =
        connections_.at(input.substr(5, space - 5))->emit(input.substr(space + 1), json::object{});
    if (!sent) note("emit refused");
  } else if (input.rfind("disconnect ", 0) == 0) {
    connections_.at(after(input, 11))->disconnect("by the test");
  } else if (input == "shutdown") {
    session.shutdown();
  } else if (input == "stall writer") {
    stalled_ = true;
  } else if (input == "resume writer") {
    stalled_ = false;
    // The session asked for its write while the writer was stalled, and the queue still counts
    // that write as in flight. Later pushes would just be queued, so the drain has to be started
    // here.
    drain_outbox();
  } else {
    throw std::invalid_argument("unknown input " + input);
  }
  return lines_;
}

void SessionScript::note(std::string line) { lines_.push_back(readable(std::move(line))); }

void SessionScript::drain_outbox() {
  std::vector<std::string> frames;
  // Goes on until take() finds nothing, which ends the write and lets the next push start one.
  // take() appends, so the vector is cleared after each round or frames would be noted twice.
  while (session_->outbox().take(frames, 1 << 20)) {
    for (auto& frame : frames) note("ws< " + frame);
    frames.clear();
  }
}

// ---- SessionActions: what a WebSocket writer, a poll and the timers would do ----

void SessionScript::write_websocket() {
  if (!stalled_) drain_outbox();
}

void SessionScript::close_websocket(std::uint16_t code, std::string_view reason, bool after_outbox) {
  // Frames queued before the close are noted ahead of it, even while the writer is stalled.
  if (after_outbox) drain_outbox();
  note("ws close " + std::to_string(code) + (reason.empty() ? "" : " " + std::string(reason)));
}

void SessionScript::write_probe(std::string frame) { note("probe< " + frame); }

void SessionScript::close_probe(std::uint16_t code, std::string_view reason) {
  note("probe close " + std::to_string(code) + " " + std::string(reason));
}

void SessionScript::adopt_probe() { note("adopt probe"); }

void SessionScript::answer_poll(std::string payload) { note("poll< " + payload); }

void SessionScript::set_timer(Timer timer, std::chrono::milliseconds delay) {
  note(std::string("timer ") + timer_name(timer) + " " + std::to_string(delay.count()));
}

void SessionScript::cancel_timer(Timer timer) { note(std::string("cancel ") + timer_name(timer)); }

void SessionScript::release() { note("release"); }

// ---- Handler ----

std::optional<std::string> SessionScript::on_connect(const ConnectionPtr& conn) {
  note("connect " + conn->nsp() + " " + json::serialize(conn->auth()));
  // Comes before the refusal check, so a script can also see what becomes of an event emitted on a
  // connect that is then refused.
  if (rules_.welcome) conn->emit("WELCOME", json::object{});
  if (rules_.refuse_without_token && !conn->auth().contains("token")) return "not signed in";
  // Stored only once accepted, so "emit" and "disconnect" inputs reach accepted namespaces alone.
  // A new connect to the same namespace replaces the old entry.
  connections_[conn->nsp()] = conn;
  return std::nullopt;
}

void SessionScript::on_event(const ConnectionPtr& conn, const std::string& event, json::array args,
                             std::optional<std::uint64_t> ack_id) {
  note("event " + conn->nsp() + " " + event + " " + json::serialize(args) +
       (ack_id ? " ack " + std::to_string(*ack_id) : ""));
  // Thrown after the event is noted, so the lines show the call followed by the session's reaction
  // to a failing handler.
  if (event == "THROW") throw std::runtime_error("the handler failed");
  if (event == "ECHO") conn->emit("ECHO_RESULT", std::move(args));
  // Without an ack id the client expects no answer, so "ASK" is just noted.
  if (event == "ASK" && ack_id) conn->ack(*ack_id, std::move(args));
}

void SessionScript::on_binary_event(const ConnectionPtr& conn, const std::string& event, json::array args,
                                    std::vector<std::string> attachments,
                                    std::optional<std::uint64_t> ack_id) {
  std::string sizes;
  // Notes the sizes rather than the bytes, which keeps the lines printable.
  for (const auto& attachment : attachments) sizes += " " + std::to_string(attachment.size());
  note("binary " + conn->nsp() + " " + event + " " + json::serialize(args) + " bytes" + sizes +
       (ack_id ? " ack " + std::to_string(*ack_id) : ""));
}

void SessionScript::on_disconnect(const ConnectionPtr& conn, const std::string& reason) {
  note("disconnect " + conn->nsp() + " " + reason);
  // The connection must already count as closed when the handler hears of it.
  EXPECT_FALSE(conn->connected());
}

}  // namespace session_test
