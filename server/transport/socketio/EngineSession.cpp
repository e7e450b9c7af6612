/*
 * Runs one Engine.IO session over long-polling or a WebSocket, including the switch from the first
 * to the second. Outgoing packets go through send() into the outbox and leave by answer_poll() or
 * write_websocket(), depending on transport_. Incoming ones arrive by post() or the receive
 * methods and are split between sockets_ and receive_packet(). Effects on timers and transports go
 * out through actions_, and every ending passes through close(), which acts once. The methods take
 * no lock, so their callers must not overlap, and start() comes first.
 */
#include "server/transport/socketio/EngineSession.h"

#include <cassert>
#include <limits>
#include <utility>

#include "common/Log.h"
#include "common/socketio/Frame.h"
#include "common/socketio/Handshake.h"
#include "common/socketio/Payload.h"
#include "server/transport/socketio/EngineError.h"
#include "server/transport/socketio/WsFrame.h"

namespace transport::socketio {

namespace sio = ludo::sio;
using Timer = SessionActions::Timer;

namespace {

// Most bytes of queued packets one poll answer takes; the rest waits for the next poll.
constexpr std::size_t kPollBudget = 256 * 1024;

const std::string kPing = sio::encode_engine_packet({sio::EngineType::ping, ""});
const std::string kNoop = sio::encode_engine_packet({sio::EngineType::noop, ""});
const std::string kClose = sio::encode_engine_packet({sio::EngineType::close, ""});

HttpResponse polling_ok() { return {200, "text/html", "ok"}; }

}  // namespace

// sockets_ is given the members sid_ and remote_address_, because the parameters have been moved
// from; both must therefore be declared before it.
EngineSession::EngineSession(const ServerConfig& config, std::string sid, std::string remote_address,
                             std::atomic<std::uint64_t>& ids, Handler& handler, SessionActions& actions,
                             std::weak_ptr<SessionPort> port, Metrics& metrics)
    : config_(config),
      sid_(std::move(sid)),
      number_(ids.fetch_add(1)),
      remote_address_(std::move(remote_address)),
      limits_(config.decode_limits()),
      actions_(actions),
      metrics_(metrics),
      outbox_({config.max_queued_frames, config.max_queued_bytes}),
      bucket_(config.events_per_second, config.event_burst),
      sockets_(config, {sid_, remote_address_}, ids, handler, *this, std::move(port), metrics) {}

void EngineSession::start(Transport transport) {
  assert(!started_);
  started_ = true;
  transport_ = transport;
  // The handshake GET counts as a held poll, so the open packet sent below goes out as its answer.
  poll_held_ = transport == Transport::polling;
  metrics_.connection_opened();
  std::vector<std::string> upgrades;
  if (transport == Transport::polling) upgrades.emplace_back("websocket");
  auto open = sio::encode_handshake(
      {sid_, std::move(upgrades), config_.ping_interval, config_.ping_timeout, config_.max_frame_bytes});
  assert(open.ok());  // ServerConfig::invalid_setting() refuses what would not encode
  send(std::move(open).value());
  actions_.set_timer(Timer::heartbeat, config_.ping_interval);
  actions_.set_timer(Timer::handshake, config_.handshake_timeout);
}

// ---- sending ----

void EngineSession::send(std::string frame) {
  switch (outbox_.push(std::move(frame))) {
    case SendQueue::Push::start_writer:
      flush();
      return;
    case SendQueue::Push::overflow:
      close_for_overflow();
      return;
    case SendQueue::Push::queued:
    case SendQueue::Push::closed:
      return;
  }
}

void EngineSession::flush() {
  // On polling with no poll held nothing is sent: the packets stay in the outbox until poll()
  // fetches them.
  if (transport_ == Transport::websocket) {
    actions_.write_websocket();
  } else if (poll_held_ && !lingering_) {
    answer_poll(false);
  }
}

void EngineSession::close_for_overflow() { close_with(CloseCause::queue_overflow, ws_close::policy_error); }

void EngineSession::answer_poll(bool noop_when_empty) {
  batch_.clear();
  // An empty outbox leaves the poll open, unless the caller needs it ended now; then a noop fills
  // the answer.
  if (!outbox_.take(batch_, kPollBudget)) {
    if (!noop_when_empty) return;
    batch_.push_back(kNoop);
  }
  poll_held_ = false;
  std::size_t bytes = 0;
  for (const auto& packet : batch_) bytes += packet.size();
  metrics_.frames_out(batch_.size(), bytes);
  actions_.answer_poll(sio::encode_payload(batch_));
}

void EngineSession::answer_last_poll() {
  batch_.clear();
  // No poll follows this one, so the budget does not apply and the close packet goes last.
  outbox_.take(batch_, std::numeric_limits<std::size_t>::max());
  batch_.push_back(kClose);
  poll_held_ = false;
  if (lingering_) {
    lingering_ = false;
    actions_.cancel_timer(Timer::linger);
  }
  actions_.answer_poll(sio::encode_payload(batch_));
  actions_.release();
}

// ---- long-polling ----

std::optional<HttpResponse> EngineSession::poll() {
  // A lingering session has ended but still owes its client one poll with the remaining packets.
  if (ended_ && !lingering_) return engine_error(EngineError::unknown_sid, "Session ID unknown");
  if (transport_ != Transport::polling) {
    return engine_error(EngineError::bad_request, "Bad request: the session has left polling");
  }
  if (poll_held_) {
    // engine.io's rule: one poll at a time; a second one ends the session.
    close_with(CloseCause::transport_error, ws_close::policy_error);
    // close() has answered the first poll with a close packet; this error answers the second.
    return engine_error(EngineError::bad_request, "Bad request: overlapping polls");
  }
  poll_held_ = true;
  if (lingering_) {
    answer_last_poll();
  } else {
    // While an upgrade is under way the client waits for this poll to end before it switches.
    answer_poll(probe_ == Probe::answered);
  }
  return std::nullopt;
}

HttpResponse EngineSession::post(std::string_view body, Clock::time_point now) {
  if (ended_) return engine_error(EngineError::unknown_sid, "Session ID unknown");
  if (transport_ != Transport::polling) {
    return engine_error(EngineError::bad_request, "Bad request: the session has left polling");
  }
  sio::PayloadReader reader(body);
  // A packet may end the session, for example by the rate limit; the rest of the body is then
  // skipped and the POST still gets its ok.
  while (!ended_) {
    auto packet = reader.next();
    if (!packet) {
      // Packets ahead of the malformed one have already been handled; the error ends the session
      // and also answers this POST.
      refuse(packet.error());
      return engine_error(EngineError::bad_request, "Bad request: " + packet.error().message);
    }
    if (!packet.value()) break;
    if (packet.value()->binary) {
      receive_binary(packet.value()->data, now);
    } else {
      receive_text(packet.value()->data, now);
    }
  }
  return polling_ok();
}

// ---- receiving ----

void EngineSession::receive_text(std::string_view text, Clock::time_point now) {
  if (ended_) return;
  metrics_.frame_in(text.size());
  // Each frame costs a token, pongs included, and is charged before decoding so that a flood costs
  // little work.
  if (!bucket_.try_take(now)) return close_with(CloseCause::rate_limit, ws_close::policy_error);
  auto frame = sio::decode_frame(text, limits_);
  if (!frame) return refuse(frame.error());
  if (auto* packet = std::get_if<sio::SocketPacket>(&frame.value())) return sockets_.receive(std::move(*packet));
  receive_packet(std::get<sio::EnginePacket>(frame.value()));
}

void EngineSession::receive_binary(std::string_view bytes, Clock::time_point now) {
  if (ended_) return;
  metrics_.frame_in(bytes.size());
  if (!bucket_.try_take(now)) return close_with(CloseCause::rate_limit, ws_close::policy_error);
  sockets_.receive_binary(bytes);
}

void EngineSession::receive_packet(const sio::EnginePacket& packet) {
  switch (packet.type) {
    case sio::EngineType::pong:
      // A pong nobody waits for is ignored; otherwise a client could keep putting off its next
      // ping.
      if (awaiting_pong_) {
        awaiting_pong_ = false;
        actions_.set_timer(Timer::heartbeat, config_.ping_interval);
      }
      return;
    case sio::EngineType::ping:
      // Engine.IO 4 clients do not ping; answering one costs nothing and keeps old peers working.
      send(sio::encode_engine_packet({sio::EngineType::pong, packet.data}));
      return;
    case sio::EngineType::noop:
      return;
    case sio::EngineType::close:
      close(CloseCause::transport_close, ws_close::normal, "", false);
      return;
    case sio::EngineType::open:
    case sio::EngineType::upgrade:
    case sio::EngineType::message:  // decode_frame gives its packet instead
      close(CloseCause::parse_error, ws_close::protocol_error, "unexpected Engine.IO packet from a client",
            false);
      return;
  }
}

void EngineSession::websocket_ended(CloseCause cause) {
  // While the session still polls, the end of a WebSocket is no reason to close it.
  if (transport_ != Transport::websocket) return;
  close(cause, ws_close::normal, "", false);
}

// ---- the upgrade from polling ----

bool EngineSession::attach_probe() {
  if (ended_ || transport_ != Transport::polling || probe_ != Probe::none) return false;
  probe_ = Probe::attached;
  actions_.set_timer(Timer::upgrade, config_.upgrade_timeout);
  return true;
}

void EngineSession::probe_message(std::string_view data, bool binary) {
  if (ended_ || probe_ == Probe::none) return;
  // A ping carrying the text "probe"; the reply is a pong with the same text.
  if (!binary && probe_ == Probe::attached && data == "2probe") {
    probe_ = Probe::answered;
    actions_.write_probe(sio::encode_engine_packet({sio::EngineType::pong, "probe"}));
    if (poll_held_) answer_poll(true);
    return;
  }
  if (!binary && probe_ == Probe::answered && data == "5") {
    actions_.cancel_timer(Timer::upgrade);
    if (poll_held_) answer_poll(true);
    probe_ = Probe::none;
    // Switched before write_websocket(): from here send() goes to the adopted probe, and packets
    // queued since the last poll leave on it.
    transport_ = Transport::websocket;
    metrics_.upgraded();
    actions_.adopt_probe();
    actions_.write_websocket();
    return;
  }
  // Only the probe is lost; the session goes on polling and may be probed again.
  drop_probe(ws_close::protocol_error, "not an upgrade probe");
}

void EngineSession::probe_ended() {
  if (probe_ == Probe::none) return;
  probe_ = Probe::none;
  actions_.cancel_timer(Timer::upgrade);
}

void EngineSession::drop_probe(std::uint16_t code, std::string_view reason) {
  probe_ = Probe::none;
  actions_.cancel_timer(Timer::upgrade);
  actions_.close_probe(code, reason);
}

// ---- timers and the server's calls ----

void EngineSession::timer_fired(Timer timer) {
  switch (timer) {
    case Timer::heartbeat:
      if (ended_) return;
      // One timer serves as interval and deadline. With an interval of 25 s and a timeout of 20 s,
      // the ping goes out at 25 s and a client that stays silent is closed at 45 s.
      if (awaiting_pong_) return close_with(CloseCause::ping_timeout, ws_close::policy_error);
      awaiting_pong_ = true;
      send(kPing);
      actions_.set_timer(Timer::heartbeat, config_.ping_timeout);
      return;
    case Timer::handshake:
      if (!ended_ && !ever_connected_) close_with(CloseCause::handshake_timeout, ws_close::policy_error);
      return;
    case Timer::upgrade:
      if (probe_ == Probe::none) return;
      probe_ = Probe::none;
      actions_.close_probe(ws_close::policy_error, "upgrade timeout");
      return;
    case Timer::linger:
      // The client did not come for its last poll in time, so what is left is given up.
      if (lingering_) {
        lingering_ = false;
        actions_.release();
      }
      return;
  }
}

void EngineSession::disconnect_socket(const std::string& socket_id, const std::string& reason) {
  if (!ended_) sockets_.disconnect(socket_id, reason);
}

void EngineSession::shutdown() { close_with(CloseCause::shutdown, ws_close::going_away); }

void EngineSession::namespace_connected() {
  if (ever_connected_) return;
  ever_connected_ = true;
  actions_.cancel_timer(Timer::handshake);
}

// ---- closing ----

void EngineSession::refuse(const sio::CodecError& error) {
  // Picks the close cause and the WebSocket close code for a decoding error; on polling the code
  // goes unused.
  switch (error.code) {
    case sio::CodecErrc::too_large:
      return close(CloseCause::frame_too_large, ws_close::too_big, "frame too large: " + error.message,
                   false);
    case sio::CodecErrc::unsupported:
      return close(CloseCause::parse_error, ws_close::unknown_data, error.message, false);
    default:
      return close(CloseCause::parse_error, ws_close::bad_payload, error.message, false);
  }
}

void EngineSession::close_with(CloseCause cause, std::uint16_t code) {
  close(cause, code, std::string(close_reason(cause)), false);
}

// Ends the session; after_outbox lets queued packets out first. On polling, release() comes from
// one of three places: the answer to a held or last poll, the linger timer, or here at once.
void EngineSession::close(CloseCause cause, std::uint16_t code, std::string reason, bool after_outbox) {
  if (ended_) return;
  // Set before the other steps, so that a call back into the session from one of them finds it
  // ended.
  ended_ = true;
  actions_.cancel_timer(Timer::heartbeat);
  actions_.cancel_timer(Timer::handshake);
  if (after_outbox) {
    outbox_.seal();
  } else {
    outbox_.close();
  }
  metrics_.connection_closed(cause);
  ludo::logf("sio: session {} ({}) closed: {}", number_, remote_address_, close_reason(cause));
  sockets_.end(cause);
  // This also cancels the upgrade timer, which the cancellations above leave out.
  if (probe_ != Probe::none) drop_probe(ws_close::going_away, reason);
  if (transport_ == Transport::websocket) {
    actions_.close_websocket(code, reason, after_outbox);
  } else if (poll_held_) {
    answer_last_poll();
  } else if (after_outbox) {
    // The client polls again as soon as its last poll was answered: that poll takes what is left.
    lingering_ = true;
    // Bounds the wait for that poll; without it a vanished client would keep the session from
    // being released.
    actions_.set_timer(Timer::linger, config_.handshake_timeout);
  } else {
    actions_.release();
  }
}

}  // namespace transport::socketio
