/*
 * Carries one Socket.IO connection over a Beast WebSocket, from the upgrade to teardown. Input
 * loops through read_next and on_read, and complete messages go on through handle_frame to the
 * packet handlers. Output passes through queue_, which write_next and on_write empty one frame at
 * a time. State is changed without a lock, so executor_ must run handlers one at a time, and
 * shutdown, send_frame and disconnect_by_server post their work to it. Pending operations hold a
 * shared_ptr to the session and so keep it alive. Endings pass through close_now, close_after or a
 * failed read or write, and end() records the first cause.
 */
#include "server/socketio/detail/WebSocketSession.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/json/object.hpp>
#include <cassert>
#include <exception>
#include <utility>

#include "common/Log.h"
#include "common/socketio/Handshake.h"
#include "server/socketio/RandomId.h"

namespace sio_server::detail {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace sio = ludo::sio;

namespace {

// Bytes asked for per read; a message over the limit is caught within one chunk of it.
constexpr std::size_t kReadChunk = 16 * 1024;
// A WebSocket close reason holds at most 123 bytes.
constexpr std::size_t kMaxCloseReason = 123;

// A cut inside a character would make the reason invalid UTF-8. If a two-byte character fills
// bytes 122 and 123, reason[123] is a continuation byte, so end drops to 122 and the whole
// character is left out.
std::string clip_reason(const std::string& reason) {
  if (reason.size() <= kMaxCloseReason) return reason;
  std::size_t end = kMaxCloseReason;
  // Back up over UTF-8 continuation bytes so the cut is between characters.
  while (end > 0 && (static_cast<unsigned char>(reason[end]) & 0xC0U) == 0x80U) --end;
  return reason.substr(0, end);
}

// Codes that only say the peer or we ended the connection, not that something went wrong.
bool is_normal_end(const beast::error_code& ec) {
  // on_read and on_write report these codes as transport_close and do not log them; other codes
  // become transport_error.
  return ec == net::error::operation_aborted || ec == websocket::error::closed ||
         ec == net::error::eof || ec == net::error::connection_reset ||
         ec == net::error::broken_pipe || ec == net::error::not_connected ||
         ec == beast::error::timeout;
}

std::string encoded(const sio::SocketPacket& packet) {
  auto frame = sio::encode_frame(packet);
  assert(frame.ok());  // only packets the session builds itself, valid by construction
  return std::move(frame).value();
}

}  // namespace

// Members initialise in declaration order, so executor_ must be declared before ws_, which takes
// the stream it is read from, and before the timers built on it. context_ must likewise come
// before id_, queue_ and bucket_.
WebSocketSession::WebSocketSession(beast::tcp_stream stream, std::shared_ptr<ServerContext> context,
                                   std::string remote_address, Clock::time_point deadline)
    : executor_(stream.get_executor()),
      ws_(std::move(stream)),
      context_(std::move(context)),
      id_(context_->next_id.fetch_add(1)),
      sid_(random_id()),
      remote_address_(std::move(remote_address)),
      deadline_(deadline),
      ping_timer_(executor_),
      deadline_timer_(executor_),
      teardown_timer_(executor_),
      queue_({context_->config.max_queued_frames, context_->config.max_queued_bytes}),
      bucket_(context_->config.events_per_second, context_->config.event_burst) {}

// The registry was given only a weak_ptr, so it does not keep the session alive. The entry stays
// until the last pending handler lets go of the session, which can be later than end().
WebSocketSession::~WebSocketSession() {
  if (registered_) context_->registry.remove(id_);
}

void WebSocketSession::run(Request request) {
  // weak_from_this needs a shared_ptr owner, so this cannot move into the constructor. A refusal
  // is only remembered here; on_accept acts on it once there is a WebSocket to carry the close
  // reason.
  registered_ = context_->registry.add(id_, weak_from_this());
  // The WebSocket layer keeps its own time-outs; the TCP stream's would cut it off.
  beast::get_lowest_layer(ws_).expires_never();
  // No idle time-out and no WebSocket-level pings: schedule_ping and send_ping watch for a silent
  // peer with Engine.IO packets instead.
  ws_.set_option(websocket::stream_base::timeout{context_->config.handshake_timeout,
                                                 websocket::stream_base::none(), false});
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(beast::http::field::server, "ludo-sio"); }));
  // Unlimited here because on_read enforces the limit itself, with a close reason.
  ws_.read_message_max(0);
  // An absolute time, so whatever passed before run counts too. It covers both the upgrade and the
  // wait for the client's namespace CONNECT.
  deadline_timer_.expires_at(deadline_);
  deadline_timer_.async_wait(beast::bind_front_handler(&WebSocketSession::on_deadline, shared_from_this()));
  ws_.async_accept(request, beast::bind_front_handler(&WebSocketSession::on_accept, shared_from_this()));
}

void WebSocketSession::on_accept(beast::error_code ec) {
  if (ec) {
    // end() is not needed here: the connection was not yet counted and no handler has heard of it.
    // Cancelling the timer releases the reference its wait holds.
    fail(ec, "accept");
    ended_ = true;
    deadline_timer_.cancel();
    return;
  }
  if (ended_) return;  // the deadline passed while accepting
  if (!registered_) {
    // Setting ended_ by hand keeps this connection out of the metrics and makes a later end() do
    // nothing. With state_ at closing, on_read discards whatever the client sends while the close
    // handshake finishes.
    ended_ = true;
    state_ = State::closing;
    start_close(CloseCode::try_again_later, "server full or stopping");
    read_next();
    return;
  }
  // Pairs connection_opened with connection_closed: end() reports a close only when this is set.
  counted_ = true;
  context_->metrics.connection_opened();
  state_ = State::awaiting_connect;
  const auto& config = context_->config;
  // The handshake is queued before the first ping is scheduled and before the first read, so it is
  // the first frame the client receives.
  auto open = sio::encode_handshake(
      {sid_, {}, config.ping_interval, config.ping_timeout, config.max_frame_bytes});
  assert(open.ok());
  push(std::move(open).value());
  schedule_ping();
  read_next();
}

void WebSocketSession::on_deadline(beast::error_code ec) {
  // Cancelling cannot recall a wait that has already expired, so the handler may still arrive with
  // no error after the session connected or ended; the two state checks catch that.
  if (ec || ended_ || state_ == State::connected) return;
  close_now(CloseCause::handshake_timeout, CloseCode::policy_error,
            std::string(close_reason(CloseCause::handshake_timeout)));
}

void WebSocketSession::shutdown() {
  // close_now changes session state and touches ws_, so it has to run on executor_ whatever thread
  // asks for the shutdown.
  net::post(executor_, [self = shared_from_this()] {
    self->close_now(CloseCause::shutdown, CloseCode::going_away,
                    std::string(close_reason(CloseCause::shutdown)));
  });
}

// ---- reading ----

void WebSocketSession::read_next() {
  // May deliver only part of a message; the parts gather in buffer_ until on_read sees the message
  // complete. on_read starts the next read as its last step, so there is one read at a time.
  ws_.async_read_some(buffer_, kReadChunk,
                      beast::bind_front_handler(&WebSocketSession::on_read, shared_from_this()));
}

void WebSocketSession::on_read(beast::error_code ec, std::size_t) {
  if (ec) {
    if (!is_normal_end(ec)) fail(ec, "read");
    // Does nothing when the session has already ended, so the read error that follows our own
    // close does not replace the real cause.
    end(is_normal_end(ec) ? CloseCause::transport_close : CloseCause::transport_error);
    // Reading is over, so is the session: a write still waiting on a silent peer ends too.
    teardown_timer_.cancel();
    beast::get_lowest_layer(ws_).close();
    return;
  }
  const std::size_t limit = context_->config.max_frame_bytes;
  // The size is checked before completeness, so an oversized message is stopped while still
  // arriving. With a limit of 100000 bytes, six full chunks make 98304 and pass, and a full
  // seventh makes 114688 and closes. A message of exactly the limit is accepted.
  if (state_ == State::closing) {
    buffer_.clear();  // keep reading only to see the close handshake through
  } else if (buffer_.size() > limit) {
    // The oversized data may stay in buffer_ for now: close_now moves state_ to closing, and the
    // next read clears it.
    close_now(CloseCause::frame_too_large, CloseCode::too_big,
              fmt::format("frame too large: over the limit of {} bytes", limit));
  } else if (ws_.is_message_done()) {
    if (!ws_.got_text()) {
      close_now(CloseCause::parse_error, CloseCode::unknown_data, "binary frames are not supported");
    } else {
      // Copied out and cleared before handling, so the next message starts from an empty buffer on
      // every path.
      const std::string text = beast::buffers_to_string(buffer_.data());
      buffer_.clear();
      context_->metrics.frame_in(text.size());
      // One token per complete text message, however many reads it took. The metrics above also
      // count a message that is refused here.
      if (bucket_.try_take(Clock::now())) {
        handle_frame(text);
      } else {
        close_now(CloseCause::rate_limit, CloseCode::policy_error,
                  std::string(close_reason(CloseCause::rate_limit)));
      }
    }
  }
  // Reached after close_now as well; the loop stops only when a read reports an error.
  read_next();
}

void WebSocketSession::handle_frame(const std::string& text) {
  auto frame = sio::decode_frame(text, context_->limits);
  if (!frame) {
    const auto& error = frame.error();
    if (error.code == sio::CodecErrc::too_large) {
      close_now(CloseCause::frame_too_large, CloseCode::too_big, "frame too large: " + error.message);
    } else {
      // An unsupported packet and a malformed one share the parse_error cause and differ only in
      // the close code the client sees.
      const auto code = error.code == sio::CodecErrc::unsupported ? CloseCode::unknown_data
                                                                  : CloseCode::bad_payload;
      close_now(CloseCause::parse_error, code, error.message);
    }
    return;
  }
  if (const auto* engine = std::get_if<sio::EnginePacket>(&frame.value())) {
    on_engine_packet(*engine);
  } else {
    // Moved rather than copied because the event arguments are handed on to the handler. The
    // engine pointer above points into frame, so that branch must finish before frame goes away.
    on_socket_packet(std::get<sio::SocketPacket>(std::move(frame).value()));
  }
}

void WebSocketSession::on_engine_packet(const sio::EnginePacket& packet) {
  switch (packet.type) {
    case sio::EngineType::pong:
      // A pong nobody asked for is ignored. Otherwise a client could keep restarting the interval
      // and put off the next ping for ever.
      if (awaiting_pong_) {
        awaiting_pong_ = false;
        schedule_ping();
      }
      return;
    case sio::EngineType::ping:
      // Engine.IO 4 clients do not ping; answering one costs nothing and keeps old peers working.
      push(sio::encode_engine_packet({sio::EngineType::pong, packet.data}));
      return;
    case sio::EngineType::noop:
      return;
    case sio::EngineType::close:
      close_now(CloseCause::transport_close, CloseCode::normal, "");
      return;
    default:
      close_now(CloseCause::parse_error, CloseCode::protocol_error,
                "unexpected Engine.IO packet from a client");
  }
}

void WebSocketSession::on_socket_packet(sio::SocketPacket packet) {
  // CONNECT and CONNECT_ERROR are looked at before the state check below, since a CONNECT has to
  // arrive while the session is not yet connected.
  if (auto* connect = std::get_if<sio::ConnectPacket>(&packet)) {
    on_namespace_connect(std::move(*connect));
    return;
  }
  if (auto* error = std::get_if<sio::ConnectErrorPacket>(&packet)) {
    close_now(CloseCause::parse_error, CloseCode::protocol_error,
              "CONNECT_ERROR from a client (namespace " + error->nsp + ")");
    return;
  }
  // Anything else counts only on the default namespace once it is connected; acks are ignored
  // because the server never asks a client for one.
  if (state_ != State::connected) return;
  if (auto* event = std::get_if<sio::EventPacket>(&packet); event != nullptr && event->nsp == "/") {
    // A throwing handler costs the client its connection. state_ is still connected when close_now
    // reaches end(), so on_disconnect is called for it too.
    const bool ok = call_handler("on_event", [&] {
      context_->handler.on_event(connection_, event->name, std::move(event->args), event->ack_id);
    });
    if (!ok) {
      close_now(CloseCause::handler_error, CloseCode::internal_error,
                std::string(close_reason(CloseCause::handler_error)));
    }
  } else if (auto* disconnect = std::get_if<sio::DisconnectPacket>(&packet);
             disconnect != nullptr && disconnect->nsp == "/") {
    close_now(CloseCause::client_disconnect, CloseCode::normal, "");
  }
}

void WebSocketSession::on_namespace_connect(sio::ConnectPacket packet) {
  // Drops a repeated CONNECT without an answer, so on_connect runs at most once per session. After
  // an invalid namespace the state is unchanged and the deadline keeps running.
  if (state_ != State::awaiting_connect) return;
  if (packet.nsp != "/") {
    // socket.io's answer to a namespace it does not have; the client may still connect to "/".
    push(encoded(sio::ConnectErrorPacket{packet.nsp, "Invalid namespace", std::nullopt}));
    return;
  }
  Connection::Identity identity{id_, sid_, random_id(),
                                packet.data ? std::move(*packet.data) : boost::json::object{},
                                remote_address_};
  connection_ = std::make_shared<Connection>(std::move(identity), weak_from_this());
  open_ = true;
  std::optional<std::string> refusal;
  // An exception turns into a refusal with a fixed text; its own message goes only to the log.
  if (!call_handler("on_connect", [&] { refusal = context_->handler.on_connect(connection_); })) {
    refusal = "server error";
  }
  // state_ is still awaiting_connect here, so end() will not call on_disconnect for a client that
  // on_connect refused.
  if (refusal) {
    open_ = false;
    // The text comes from the handler and may fail to encode, so encoded() with its assert is kept
    // for the fixed fallback.
    auto frame = sio::encode_frame(sio::ConnectErrorPacket{"/", *refusal, std::nullopt});
    // Frames emitted during the refused on_connect must not reach the client.
    close_after(CloseCause::refused,
                frame ? std::move(frame).value()
                      : encoded(sio::ConnectErrorPacket{"/", "connection refused", std::nullopt}),
                Drop::queued);
    return;
  }
  state_ = State::connected;
  deadline_timer_.cancel();
  // Ahead of whatever on_connect emitted, so the client hears it is connected first.
  after_push(queue_.push_front(encoded(
      sio::ConnectPacket{"/", boost::json::object{{"sid", connection_->socket_id()}}})));
}

// ---- heartbeat ----

void WebSocketSession::schedule_ping() {
  // Expiring or cancelling a timer does not stop a handler that is already queued. If send_ping
  // waits as generation 2 and a pong makes this generation 3, the late handler still holds 2 and
  // returns.
  const auto generation = ++ping_generation_;
  ping_timer_.expires_after(context_->config.ping_interval);
  ping_timer_.async_wait([self = shared_from_this(), generation](beast::error_code ec) {
    if (!ec && generation == self->ping_generation_ && !self->ended_) self->send_ping();
  });
}

void WebSocketSession::send_ping() {
  push(sio::encode_engine_packet({sio::EngineType::ping, ""}));
  // The push can overflow the queue and end the session; arming the timer after that would undo
  // the cancel done by end().
  if (ended_) return;
  awaiting_pong_ = true;
  const auto generation = ++ping_generation_;
  // With an interval of 25 s and a time-out of 20 s, a peer that falls silent is closed about 45 s
  // after its last awaited pong.
  ping_timer_.expires_after(context_->config.ping_timeout);
  ping_timer_.async_wait([self = shared_from_this(), generation](beast::error_code ec) {
    if (ec || generation != self->ping_generation_ || !self->awaiting_pong_ || self->ended_) return;
    self->close_now(CloseCause::ping_timeout, CloseCode::policy_error,
                    std::string(close_reason(CloseCause::ping_timeout)));
  });
}

// ---- writing ----

bool WebSocketSession::send_frame(std::string frame) {
  // True means the frame was accepted into the queue, not that it was delivered.
  switch (queue_.push(std::move(frame))) {
    case SendQueue::Push::queued:
      return true;
    case SendQueue::Push::start_writer:
      // Posted rather than called because ws_ belongs to executor_. The delay also lets
      // on_namespace_connect put its CONNECT answer ahead of frames that on_connect emitted.
      net::post(executor_, [self = shared_from_this()] { self->write_next(); });
      return true;
    case SendQueue::Push::overflow:
      // Posting keeps on_disconnect from being called in the middle of the handler whose emit
      // overflowed the queue.
      net::post(executor_, [self = shared_from_this()] {
        self->close_now(CloseCause::queue_overflow, CloseCode::policy_error,
                        std::string(close_reason(CloseCause::queue_overflow)));
      });
      return false;
    case SendQueue::Push::closed:
      break;
  }
  return false;
}

// For code already running on executor_, which may start the writer directly; send_frame is the
// counterpart that posts.
void WebSocketSession::push(std::string frame) { after_push(queue_.push(std::move(frame))); }

// A queued result needs no action because the running writer will reach the frame. A closed result
// drops the frame silently.
void WebSocketSession::after_push(SendQueue::Push result) {
  if (result == SendQueue::Push::start_writer) {
    write_next();
  } else if (result == SendQueue::Push::overflow) {
    close_now(CloseCause::queue_overflow, CloseCode::policy_error,
              std::string(close_reason(CloseCause::queue_overflow)));
  }
}

void WebSocketSession::write_next() {
  auto frame = queue_.next();
  if (!frame) {
    // After close_after, an empty queue means the last frame has been written, so the close
    // handshake may begin.
    if (close_when_drained_) start_close(CloseCode::normal, "");
    return;
  }
  // net::buffer only refers to the bytes, so writing_ must stay untouched until on_write. Beast
  // allows one write at a time, which holds because the next one starts from on_write.
  writing_ = std::move(*frame);
  ws_.text(true);
  ws_.async_write(net::buffer(writing_),
                  beast::bind_front_handler(&WebSocketSession::on_write, shared_from_this()));
}

void WebSocketSession::on_write(beast::error_code ec, std::size_t bytes) {
  if (ec) {
    if (!is_normal_end(ec)) fail(ec, "write");
    end(is_normal_end(ec) ? CloseCause::transport_close : CloseCause::transport_error);
    queue_.close();
    beast::get_lowest_layer(ws_).close();
    return;
  }
  context_->metrics.frame_out(bytes);
  write_next();
}

void WebSocketSession::disconnect_by_server(std::string reason) {
  net::post(executor_, [self = shared_from_this(), reason = std::move(reason)] {
    // Checked when the posted work runs, since the session may have ended meanwhile. A second call
    // finds state_ at closing and does nothing.
    if (self->state_ != State::connected) return;
    ludo::logf("sio: connection {} disconnected by the server: {}", self->id_, reason);
    // Frames queued earlier are still sent, ahead of the DISCONNECT packet.
    self->close_after(CloseCause::server_disconnect, encoded(sio::DisconnectPacket{"/"}),
                      Drop::nothing);
  });
}

// ---- closing ----

void WebSocketSession::close_now(CloseCause cause, CloseCode code, const std::string& reason) {
  // Must be read before end(), which sets state_ to closing.
  const bool accepted = state_ != State::accepting;
  end(cause);
  queue_.close();
  if (!accepted) {
    // No WebSocket yet to send a close frame on: drop the TCP connection.
    beast::get_lowest_layer(ws_).close();
    return;
  }
  // If close_after is still draining, this cuts it short; the cause recorded first stays.
  start_close(code, reason);
}

void WebSocketSession::close_after(CloseCause cause, std::string last_frame, Drop drop) {
  end(cause);
  close_when_drained_ = true;
  const auto pushed = drop == Drop::queued ? queue_.replace_all(std::move(last_frame))
                                           : queue_.push(std::move(last_frame));
  // Sealed after last_frame is in, so nothing can follow it. Should the push overflow, after_push
  // falls back to close_now and closes without draining.
  queue_.seal();
  after_push(pushed);
}

void WebSocketSession::start_close(CloseCode code, const std::string& reason) {
  // Both close_now and a drained write_next lead here, and the close handshake may be started only
  // once.
  if (close_started_) return;
  close_started_ = true;
  // Beast's close handshake has its own time-out; this one also covers a write that never ends.
  teardown_timer_.expires_after(context_->config.handshake_timeout);
  teardown_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec) beast::get_lowest_layer(self->ws_).close();
  });
  ws_.async_close(websocket::close_reason(code, clip_reason(reason)),
                  [self = shared_from_this()](beast::error_code ec) {
                    if (ec && !is_normal_end(ec)) self->fail(ec, "close");
                    self->teardown_timer_.cancel();
                  });
}

void WebSocketSession::end(CloseCause cause) {
  // The first cause wins: a frame_too_large close followed by a read error is counted, logged and
  // passed to on_disconnect once, as frame_too_large.
  if (ended_) return;
  ended_ = true;
  const bool was_connected = state_ == State::connected;
  state_ = State::closing;
  open_ = false;
  ping_timer_.cancel();
  deadline_timer_.cancel();
  if (!counted_) return;
  context_->metrics.connection_closed(cause);
  ludo::logf("sio: connection {} ({}) closed: {}", id_, remote_address_, close_reason(cause));
  if (was_connected) {
    // Comes last, when state_ is already closing, so a disconnect requested from inside the
    // handler has no effect. A throw is only logged.
    call_handler("on_disconnect", [&] {
      context_->handler.on_disconnect(connection_, std::string(close_reason(cause)));
    });
  }
}

// Keeps exceptions from application code out of the Asio completion handlers, where they would
// escape through the thread running the io_context. Callers decide what a false result means.
template <class Call>
bool WebSocketSession::call_handler(const char* what, Call&& call) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const std::exception& e) {
    ludo::logf("sio: connection {}: {} threw: {}", id_, what, e.what());
  } catch (...) {
    ludo::logf("sio: connection {}: {} threw", id_, what);
  }
  return false;
}

// Only logs; callers end the session themselves. The two codes are filtered here because on_accept
// calls this without asking is_normal_end first.
void WebSocketSession::fail(beast::error_code ec, const char* what) {
  if (ec == net::error::operation_aborted || ec == websocket::error::closed) return;
  ludo::logf("sio: connection {} ({}) {}: {}", id_, remote_address_, what, ec.message());
}

}  // namespace sio_server::detail
