/*
 * Moves requests and sockets from other threads onto the executor of one engine session, and
 * carries out what that session asks for in return. The entry points post their work, so ws_,
 * probe_, polls_ and the timers need no lock. A start function has to come first: it runs open(),
 * which creates and registers the session that poll(), post() and attach_probe() use without a
 * check. Callbacks from a WebSocket are sorted by comparing its address with ws_ and probe_. The
 * registry holds a reference to this object until unregister().
 */
#include "server/transport/socketio/detail/SessionHost.h"

#include <boost/asio/post.hpp>
#include <utility>

#include "common/Log.h"
#include "server/transport/socketio/RandomId.h"
#include "server/transport/socketio/WsFrame.h"

namespace transport::socketio::detail {

namespace net = boost::asio;
using Clock = std::chrono::steady_clock;

namespace {

}  // namespace

SessionHost::SessionHost(net::any_io_executor executor, std::shared_ptr<ServerContext> context,
                         std::string remote_address, AddressLimits::Slot slot)
    : executor_(std::move(executor)),
      context_(std::move(context)),
      remote_address_(std::move(remote_address)),
      slot_(std::move(slot)) {}

bool SessionHost::open() {
  // This cannot happen in the constructor: weak_from_this() is still empty there and
  // shared_from_this() would throw. remote_address_ is moved from here, so open() can run just
  // once per host.
  session_.emplace(context_->config, random_id(), std::move(remote_address_), context_->next_id,
                   context_->handler, *this, weak_from_this(), context_->metrics);
  registered_ = context_->registry.add(session_->sid(), shared_from_this());
  if (!registered_) {
    slot_.release();
    ludo::log_line("sio: a session was refused: the server is full or stopping");
  }
  return registered_;
}

// Reached both from release() and from on_ws_gone(). The flag makes the second call do nothing,
// and also covers a host whose registration was refused, whose slot open() has already given back.
void SessionHost::unregister() {
  if (!registered_) return;
  registered_ = false;
  context_->registry.remove(session_->sid());
  slot_.release();
}

// ---- entry points ----

void SessionHost::start_websocket(net::ip::tcp::socket socket, AddressLimits::Slot connection_slot) {
  net::post(executor_, [self = shared_from_this(), socket = std::move(socket),
                        connection_slot = std::move(connection_slot)]() mutable {
    if (!self->open()) return;  // the socket closes as it goes out of scope
    // The WebSocket and its outbox are in place before the session starts, because
    // write_websocket() silently does nothing while ws_ is null and a write asked for during
    // start() would be lost.
    self->ws_ = std::make_shared<WsConnection>(std::move(socket), self, self->ws_settings(), std::move(connection_slot));
    self->ws_->set_outbox(&self->session_->outbox());
    self->session_->start(EngineSession::Transport::websocket);
    self->ws_->start();
  });
}

void SessionHost::start_polling(Answer answer) {
  net::post(executor_, [self = shared_from_this(), answer = std::move(answer)]() mutable {
    if (!self->open()) return answer(refusal_response(Refusal::server_full));
    // Queued before start(), since answer_poll() drops its payload when no request is waiting.
    self->polls_.push_back(std::move(answer));
    self->session_->start(EngineSession::Transport::polling);
  });
}

void SessionHost::poll(Answer answer) {
  net::post(executor_, [self = shared_from_this(), answer = std::move(answer)]() mutable {
    // Queued before the session is asked, so that it can answer through answer_poll() from inside
    // poll(). With request A held and B arriving, the list is A, B: an answer goes to A at the
    // front, a refusal to B at the back.
    self->polls_.push_back(std::move(answer));
    if (auto refusal = self->session_->poll()) {
      const Answer newest = std::move(self->polls_.back());
      self->polls_.pop_back();
      newest(std::move(*refusal));
    }
  });
}

void SessionHost::post(std::string body, Answer answer) {
  net::post(executor_, [self = shared_from_this(), body = std::move(body), answer = std::move(answer)] {
    answer(self->session_->post(body, Clock::now()));
  });
}

void SessionHost::attach_probe(net::ip::tcp::socket socket, AddressLimits::Slot connection_slot) {
  net::post(executor_, [self = shared_from_this(), socket = std::move(socket),
                        connection_slot = std::move(connection_slot)]() mutable {
    auto ws = std::make_shared<WsConnection>(std::move(socket), self, self->ws_settings(), std::move(connection_slot));
    ws->start();
    if (self->session_->attach_probe()) {
      self->probe_ = std::move(ws);
    } else {
      // Neither the session's WebSocket nor its probe: what it reads is ignored until it is gone.
      ws->close(ws_close::policy_error, "upgrade refused", false);
    }
  });
}

void SessionHost::shutdown() {
  net::post(executor_, [self = shared_from_this()] {
    if (self->session_) self->session_->shutdown();
  });
}

// ---- SessionPort ----

bool SessionHost::send_frame(std::string frame) {
  // Touches nothing but the outbox directly; flushing and closing are posted, so they do not run
  // inside the caller, which may be a handler in the middle of its work. True means the frame was
  // queued, not that it was sent.
  switch (session_->outbox().push(std::move(frame))) {
    case SendQueue::Push::queued:
      return true;
    case SendQueue::Push::start_writer:
      net::post(executor_, [self = shared_from_this()] { self->session_->flush(); });
      return true;
    case SendQueue::Push::overflow:
      net::post(executor_, [self = shared_from_this()] { self->session_->close_for_overflow(); });
      return false;
    case SendQueue::Push::closed:
      break;
  }
  return false;
}

void SessionHost::disconnect_socket(std::string socket_id, std::string reason) {
  net::post(executor_, [self = shared_from_this(), socket_id = std::move(socket_id),
                      reason = std::move(reason)] { self->session_->disconnect_socket(socket_id, reason); });
}

// ---- SessionActions ----

void SessionHost::write_websocket() {
  if (ws_) ws_->write();
}

void SessionHost::close_websocket(std::uint16_t code, std::string_view reason, bool after_outbox) {
  if (ws_) ws_->close(code, reason, after_outbox);
}

void SessionHost::write_probe(std::string frame) {
  if (probe_) probe_->send_text(frame);
}

void SessionHost::close_probe(std::uint16_t code, std::string_view reason) {
  if (probe_) probe_->close(code, reason, false);
}

void SessionHost::adopt_probe() {
  // The move leaves probe_ null, so from here on the callbacks of this socket match ws_ and reach
  // the session as its main transport.
  ws_ = std::move(probe_);
  ws_->set_outbox(&session_->outbox());
}

void SessionHost::answer_poll(std::string payload) {
  if (polls_.empty()) return;
  const Answer oldest = std::move(polls_.front());
  polls_.erase(polls_.begin());
  oldest({200, "text/plain; charset=UTF-8", std::move(payload)});
}

void SessionHost::set_timer(Timer timer, std::chrono::milliseconds delay) {
  const auto slot = static_cast<std::size_t>(timer);
  // Setting a timer again aborts a pending wait, but not one whose handler is already queued with
  // success. If that one carries generation 4 and this call raises the count to 5, the comparison
  // below discards it.
  const auto generation = ++generations_[slot];
  if (!timers_[slot]) timers_[slot] = std::make_unique<net::steady_timer>(executor_);
  timers_[slot]->expires_after(delay);
  timers_[slot]->async_wait(
      [self = shared_from_this(), timer, slot, generation](boost::system::error_code ec) {
        if (!ec && generation == self->generations_[slot]) self->session_->timer_fired(timer);
      });
}

void SessionHost::cancel_timer(Timer timer) {
  const auto slot = static_cast<std::size_t>(timer);
  // Raised even when no timer exists yet; cancel() alone could not recall a handler that is
  // already queued.
  ++generations_[slot];
  if (timers_[slot]) timers_[slot]->cancel();
}

// A session on polling has no WebSocket whose end would unregister it in on_ws_gone(), so it
// leaves the registry this way.
void SessionHost::release() { unregister(); }

// ---- WsConnection::Peer ----

void SessionHost::on_ws_text(WsConnection& ws, std::string_view text) {
  // A socket that is neither, such as a refused probe, falls through and its text is dropped.
  if (&ws == ws_.get()) {
    session_->receive_text(text, Clock::now());
  } else if (&ws == probe_.get()) {
    session_->probe_message(text, false);
  }
}

void SessionHost::on_ws_binary(WsConnection& ws, std::string_view bytes) {
  if (&ws == ws_.get()) {
    session_->receive_binary(bytes, Clock::now());
  } else if (&ws == probe_.get()) {
    session_->probe_message(bytes, true);
  }
}

void SessionHost::on_ws_ended(WsConnection& ws, CloseCause cause) {
  if (&ws == ws_.get()) {
    // ws_ is kept here: the socket has ended for the session but may still be finishing its close,
    // and on_ws_gone() lets go of it.
    session_->websocket_ended(cause);
  } else if (&ws == probe_.get()) {
    session_->probe_ended();
  }
}

void SessionHost::on_ws_written(std::size_t frames, std::size_t payload_bytes) {
  context_->metrics.frames_out(frames, payload_bytes);
}

WsConnection::Settings SessionHost::ws_settings() const {
  return {.max_frame_bytes = context_->config.max_frame_bytes, .close_grace = context_->config.close_grace};
}

void SessionHost::on_ws_gone(WsConnection& ws) {
  if (&ws == probe_.get()) {
    session_->probe_ended();
    probe_.reset();
    return;
  }
  if (&ws != ws_.get()) return;
  // The session may have heard of this end already through on_ws_ended(), possibly with another
  // cause, so it can be told twice about one socket.
  session_->websocket_ended(CloseCause::transport_close);
  ws_.reset();
  // Kept registered until now, so that Server::stop() waits for the close handshake.
  unregister();
}

}  // namespace transport::socketio::detail
