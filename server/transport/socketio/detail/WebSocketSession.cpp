/*
 * Runs one Socket.IO connection over a WebSocket, from the HTTP upgrade to the closing of the TCP
 * socket. Beast does the upgrade; on_accept() then takes the raw socket back, and on_read() feeds
 * a decoder whose events lead through handle_frame() to the packet handlers. Outgoing frames pass
 * through queue_ to write_next(), which keeps one write in flight. state_ goes from accepting
 * through awaiting_connect and connected to closing, and may skip ahead to closing. end() settles
 * the outcome once, start_close() sends one close frame, and close_socket() drops the connection.
 * Pending handlers hold a shared_ptr, which keeps the session alive.
 */
#include "server/transport/socketio/detail/WebSocketSession.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/asio/write.hpp>
#include <boost/json/object.hpp>
#include <cassert>
#include <exception>
#include <utility>

#include "common/Log.h"
#include "common/socketio/Handshake.h"
#include "server/transport/socketio/RandomId.h"
#include "server/transport/socketio/WsFrame.h"

namespace transport::socketio::detail {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace sio = ludo::sio;

namespace {

// Bytes asked for per read. Small, because every connection keeps that much; a bigger message
// grows the buffer only while it arrives.
constexpr std::size_t kReadChunk = 2 * 1024;
// Most bytes of queued frames one write takes; more frames wait for the next.
constexpr std::size_t kWriteBudget = 256 * 1024;

// Codes that only say the peer or we ended the connection, not that something went wrong.
bool is_normal_end(const beast::error_code& ec) {
  // The answer is used twice for a failed read or write: to decide whether it is logged, and
  // whether the cause is transport_close or transport_error.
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

// Members are initialised in the order of their declaration, so executor_ has to be declared ahead
// of upgrade_, which moves the stream away, and ahead of the socket and timers built on it.
WebSocketSession::WebSocketSession(beast::tcp_stream stream, std::shared_ptr<ServerContext> context,
                                   std::string remote_address, Clock::time_point deadline)
    : executor_(stream.get_executor()),
      upgrade_(std::in_place, std::move(stream)),
      socket_(executor_),
      context_(std::move(context)),
      id_(context_->next_id.fetch_add(1)),
      sid_(random_id()),
      remote_address_(std::move(remote_address)),
      deadline_(deadline),
      ping_timer_(executor_),
      deadline_timer_(executor_),
      teardown_timer_(executor_),
      decoder_(context_->config.max_frame_bytes),
      queue_({context_->config.max_queued_frames, context_->config.max_queued_bytes}),
      bucket_(context_->config.events_per_second, context_->config.event_burst) {}

WebSocketSession::~WebSocketSession() {
  if (registered_) context_->registry.remove(id_);
}

void WebSocketSession::run(Request request) {
  registered_ = context_->registry.add(id_, weak_from_this());
  // The WebSocket layer keeps its own time-outs; the TCP stream's would cut it off.
  upgrade_->next_layer().expires_never();
  // Beast limits just the handshake here. Its idle time-out and keep-alive pings are off, because
  // schedule_ping() does the heartbeat and the Beast stream is discarded once the upgrade is done.
  upgrade_->set_option(websocket::stream_base::timeout{context_->config.handshake_timeout,
                                                       websocket::stream_base::none(), false});
  upgrade_->set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(beast::http::field::server, "ludo-sio"); }));
  // An absolute time given by the creator, so what was spent before run() counts too. It covers
  // the upgrade and the wait for the namespace CONNECT, and is lifted when on_namespace_connect()
  // succeeds.
  deadline_timer_.expires_at(deadline_);
  deadline_timer_.async_wait(beast::bind_front_handler(&WebSocketSession::on_deadline, shared_from_this()));
  upgrade_->async_accept(request, beast::bind_front_handler(&WebSocketSession::on_accept, shared_from_this()));
}

void WebSocketSession::on_accept(beast::error_code ec) {
  // Nothing has been counted and the handler knows of no connection, so marking the end is enough.
  // Cancelling the timer makes its wait complete now and release its reference to the session.
  if (ec) {
    fail(ec, "accept");
    ended_ = true;
    deadline_timer_.cancel();
    return;
  }
  if (ended_) return;  // the deadline passed while accepting
  // The upgrade is done: from here on the frames are ours to read and write.
  socket_ = upgrade_->next_layer().release_socket();
  // With upgrade_ empty, close_socket() acts on socket_ from now on.
  upgrade_.reset();
  state_ = State::awaiting_connect;
  // The upgrade is completed even for a session that gets no place, so that the client receives a
  // close code and a reason. counted_ stays false, so the metrics never see this connection, and
  // reading goes on to catch the peer's close frame.
  if (!registered_) {
    ended_ = true;
    state_ = State::closing;
    start_close(ws_close::try_again_later, "server full or stopping");
    read_next();
    return;
  }
  // Pairs connection_opened() with the connection_closed() in end(), which is skipped while this
  // is false.
  counted_ = true;
  context_->metrics.connection_opened();
  const auto& config = context_->config;
  auto open = sio::encode_handshake(
      {sid_, {}, config.ping_interval, config.ping_timeout, config.max_frame_bytes});
  assert(open.ok());
  // The Engine.IO open packet has to be the client's first frame; no Connection exists yet through
  // which the handler could emit anything ahead of it.
  push(std::move(open).value());
  schedule_ping();
  read_next();
}

void WebSocketSession::on_deadline(beast::error_code ec) {
  // Cancelling the timer does not recall a handler that is already queued with success, hence the
  // check for a session that connected in the meantime.
  if (ec || ended_ || state_ == State::connected) return;
  close_now(CloseCause::handshake_timeout, ws_close::policy_error,
            std::string(close_reason(CloseCause::handshake_timeout)));
}

void WebSocketSession::shutdown() {
  net::post(executor_, [self = shared_from_this()] {
    self->close_now(CloseCause::shutdown, ws_close::going_away,
                    std::string(close_reason(CloseCause::shutdown)));
  });
}

// ---- reading ----

void WebSocketSession::read_next() {
  if (!socket_.is_open()) return;
  // The socket reads straight into the decoder's buffer. That is sound because one read is pending
  // at a time: after the first, the next is started at the end of on_read(), when the bytes have
  // been committed and decoded.
  const auto room = decoder_.prepare(kReadChunk);
  socket_.async_read_some(net::buffer(room.data(), room.size()),
                          beast::bind_front_handler(&WebSocketSession::on_read, shared_from_this()));
}

void WebSocketSession::on_read(beast::error_code ec, std::size_t bytes) {
  if (ec) {
    if (!is_normal_end(ec)) fail(ec, "read");
    end(is_normal_end(ec) ? CloseCause::transport_close : CloseCause::transport_error);
    // Reading is over, so is the session: a write still waiting on a silent peer ends too.
    close_socket();
    return;
  }
  decoder_.commit(bytes);
  // One read may bring several frames or part of one. If 2048 bytes arrive in a stream of masked
  // 600-byte text frames, 608 bytes each with header, three are handled and the remaining 224
  // bytes wait in the decoder. Handling a frame may close the socket, so that is checked again on
  // each round.
  while (socket_.is_open()) {
    const auto event = decoder_.next();
    if (!event) break;
    on_ws_event(*event);
  }
  read_next();
}

void WebSocketSession::on_ws_event(const WsFrameDecoder::Event& event) {
  switch (event.kind) {
    case WsFrameDecoder::Kind::text:
      // While closing, frames are read only to see the close handshake through.
      if (state_ == State::closing) return;
      context_->metrics.frame_in(event.data.size());
      // The token is taken before decoding, so malformed text and Engine.IO pongs use up the
      // allowance just as events do.
      if (bucket_.try_take(Clock::now())) {
        handle_frame(event.data);
      } else {
        close_now(CloseCause::rate_limit, ws_close::policy_error,
                  std::string(close_reason(CloseCause::rate_limit)));
      }
      return;
    case WsFrameDecoder::Kind::ping:
      // Only the latest ping needs its answer, so a flood of them costs one pending pong.
      if (close_started_) return;
      pong_ = ws_control_frame(WsOpcode::pong, event.data);
      // Does nothing while a write is in flight; on_write() then calls write_next() again, which
      // picks up pong_.
      write_next();
      return;
    case WsFrameDecoder::Kind::pong:
      // The heartbeat goes by Engine.IO pongs, which arrive as text; a WebSocket pong does not
      // count as a sign of life.
      return;
    case WsFrameDecoder::Kind::close:
      on_peer_close(event.code);
      return;
    case WsFrameDecoder::Kind::refused:
      // No close frame is awaited from a peer whose stream was refused: on_write() finishes the
      // close as soon as ours is out.
      peer_done_ = true;
      close_now(event.code == ws_close::too_big ? CloseCause::frame_too_large : CloseCause::parse_error,
                event.code, std::string(event.data));
      return;
  }
}

void WebSocketSession::on_peer_close(CloseCode code) {
  peer_done_ = true;
  if (close_started_) {
    // The answer to our close frame.
    if (close_written_) finish_close();
    return;
  }
  end(CloseCause::transport_close);
  queue_.close();
  // The peer closed first, so its code is sent back. no_status stands for a close frame without a
  // code and must not appear on the wire, so normal replaces it.
  start_close(code == ws_close::no_status ? ws_close::normal : code, "");
}

void WebSocketSession::handle_frame(std::string_view text) {
  auto frame = sio::decode_frame(text, context_->limits);
  if (!frame) {
    const auto& error = frame.error();
    if (error.code == sio::CodecErrc::too_large) {
      close_now(CloseCause::frame_too_large, ws_close::too_big, "frame too large: " + error.message);
    } else {
      const auto code = error.code == sio::CodecErrc::unsupported ? ws_close::unknown_data
                                                                  : ws_close::bad_payload;
      close_now(CloseCause::parse_error, code, error.message);
    }
    return;
  }
  if (const auto* engine = std::get_if<sio::EnginePacket>(&frame.value())) {
    on_engine_packet(*engine);
  } else {
    on_socket_packet(std::get<sio::SocketPacket>(std::move(frame).value()));
  }
}

void WebSocketSession::on_engine_packet(const sio::EnginePacket& packet) {
  switch (packet.type) {
    case sio::EngineType::pong:
      // A pong nobody waited for is ignored; otherwise a client could restart the interval again
      // and again and put off the next ping.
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
      close_now(CloseCause::transport_close, ws_close::normal, "");
      return;
    default:
      close_now(CloseCause::parse_error, ws_close::protocol_error,
                "unexpected Engine.IO packet from a client");
  }
}

void WebSocketSession::on_socket_packet(sio::SocketPacket packet) {
  // Handled ahead of the state check below, since this packet is what makes the session connected.
  if (auto* connect = std::get_if<sio::ConnectPacket>(&packet)) {
    on_namespace_connect(std::move(*connect));
    return;
  }
  if (auto* error = std::get_if<sio::ConnectErrorPacket>(&packet)) {
    close_now(CloseCause::parse_error, ws_close::protocol_error,
              "CONNECT_ERROR from a client (namespace " + error->nsp + ")");
    return;
  }
  // Anything else counts only on the default namespace once it is connected; acks are ignored
  // because the server never asks a client for one.
  if (state_ != State::connected) return;
  if (auto* event = std::get_if<sio::EventPacket>(&packet); event != nullptr && event->nsp == "/") {
    // An exception from the handler costs this client its connection; call_handler() logs it and
    // returns false.
    const bool ok = call_handler("on_event", [&] {
      context_->handler.on_event(connection_, event->name, std::move(event->args), event->ack_id);
    });
    if (!ok) {
      close_now(CloseCause::handler_error, ws_close::internal_error,
                std::string(close_reason(CloseCause::handler_error)));
    }
  } else if (auto* disconnect = std::get_if<sio::DisconnectPacket>(&packet);
             disconnect != nullptr && disconnect->nsp == "/") {
    close_now(CloseCause::client_disconnect, ws_close::normal, "");
  }
}

void WebSocketSession::on_namespace_connect(sio::ConnectPacket packet) {
  // A repeated CONNECT is ignored, so connection_ is not replaced while the handler is using it.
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
  // The handler may already emit on the connection. send_frame() posts its write instead of
  // starting it, so no such frame can leave before this method returns, by which time the CONNECT
  // answer is at the front of the queue or the refusal has replaced the queue.
  if (!call_handler("on_connect", [&] { refusal = context_->handler.on_connect(connection_); })) {
    refusal = "server error";
  }
  if (refusal) {
    // state_ is still awaiting_connect, so end() will not call on_disconnect for a connection that
    // was never accepted.
    open_ = false;
    // The refusal text comes from the handler and may fail to encode; a fixed text then takes its
    // place.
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
  // ping_timer_ serves both the interval and the wait for the pong, and each new wait raises the
  // generation. If a wait of generation 7 is already queued when 8 is set, the numbers differ and
  // it does nothing.
  const auto generation = ++ping_generation_;
  ping_timer_.expires_after(context_->config.ping_interval);
  ping_timer_.async_wait([self = shared_from_this(), generation](beast::error_code ec) {
    if (!ec && generation == self->ping_generation_ && !self->ended_) self->send_ping();
  });
}

void WebSocketSession::send_ping() {
  push(sio::encode_engine_packet({sio::EngineType::ping, ""}));
  // The push may have overflowed the queue and ended the session, in which case no new wait may be
  // armed.
  if (ended_) return;
  awaiting_pong_ = true;
  const auto generation = ++ping_generation_;
  // With an interval of 25 s and a time-out of 20 s, a client that falls silent is closed 45 s
  // after the interval began.
  ping_timer_.expires_after(context_->config.ping_timeout);
  ping_timer_.async_wait([self = shared_from_this(), generation](beast::error_code ec) {
    if (ec || generation != self->ping_generation_ || !self->awaiting_pong_ || self->ended_) return;
    self->close_now(CloseCause::ping_timeout, ws_close::policy_error,
                    std::string(close_reason(CloseCause::ping_timeout)));
  });
}

// ---- writing ----

bool WebSocketSession::send_frame(std::string frame) {
  // For callers outside the session's own handlers. Writing and closing are posted, so an emit
  // from within a handler neither ends the session nor starts a write beneath it. True means
  // queued, not delivered.
  switch (queue_.push(std::move(frame))) {
    case SendQueue::Push::queued:
      return true;
    case SendQueue::Push::start_writer:
      net::post(executor_, [self = shared_from_this()] { self->write_next(); });
      return true;
    case SendQueue::Push::overflow:
      net::post(executor_, [self = shared_from_this()] {
        self->close_now(CloseCause::queue_overflow, ws_close::policy_error,
                        std::string(close_reason(CloseCause::queue_overflow)));
      });
      return false;
    case SendQueue::Push::closed:
      break;
  }
  return false;
}

void WebSocketSession::push(std::string frame) { after_push(queue_.push(std::move(frame))); }

void WebSocketSession::after_push(SendQueue::Push result) {
  // The counterpart for code already on the executor, which can act at once. For queued, a writer
  // is already due to reach the frame; for closed, the frame is dropped.
  if (result == SendQueue::Push::start_writer) {
    write_next();
  } else if (result == SendQueue::Push::overflow) {
    close_now(CloseCause::queue_overflow, ws_close::policy_error,
              std::string(close_reason(CloseCause::queue_overflow)));
  }
}

void WebSocketSession::write_next() {
  // batch_, headers_, buffers_ and control_out_ belong to the write in flight, so a second one
  // must not start and overwrite them. on_write() calls again for whatever came in meanwhile.
  if (write_in_flight_ || !socket_.is_open()) return;
  batch_.clear();
  // No data frame may follow a close frame, so once closing has started the queue is left alone.
  if (!close_started_) queue_.take(batch_, kWriteBudget);
  if (batch_.empty() && pong_.empty() && close_frame_.empty()) {
    if (close_when_drained_) start_close(ws_close::normal, "");
    return;
  }
  // Every buffer points into storage that stays put until the write is done.
  headers_.resize(batch_.size() * kMaxWsHeaderBytes);
  buffers_.clear();
  std::size_t offset = 0;
  for (const auto& frame : batch_) {
    // Headers are packed one after another and payloads are not copied. Text frames of 5 and 300
    // bytes have headers of 2 and 4 bytes, at offsets 0 and 2, which makes four buffers for one
    // gathered write.
    const std::size_t header = write_ws_header(headers_.data() + offset, WsOpcode::text, frame.size());
    buffers_.emplace_back(headers_.data() + offset, header);
    buffers_.emplace_back(frame.data(), frame.size());
    offset += header;
  }
  control_out_ = std::move(pong_);
  // A moved-from string has an unspecified value, and emptiness is what says that no pong is
  // pending.
  pong_.clear();
  // Records that this very write carries the close frame. close_started_ could not tell, since it
  // may be set while an earlier write is still in flight. The close frame goes behind the pong
  // because it must be the last thing sent.
  close_in_write_ = !close_frame_.empty();
  control_out_ += close_frame_;
  close_frame_.clear();
  if (!control_out_.empty()) buffers_.emplace_back(control_out_.data(), control_out_.size());
  write_in_flight_ = true;
  net::async_write(socket_, buffers_,
                   beast::bind_front_handler(&WebSocketSession::on_write, shared_from_this()));
}

void WebSocketSession::on_write(beast::error_code ec, std::size_t) {
  write_in_flight_ = false;
  if (ec) {
    if (!is_normal_end(ec)) fail(ec, "write");
    end(is_normal_end(ec) ? CloseCause::transport_close : CloseCause::transport_error);
    queue_.close();
    close_socket();
    return;
  }
  std::size_t payload_bytes = 0;
  for (const auto& frame : batch_) payload_bytes += frame.size();
  if (!batch_.empty()) context_->metrics.frames_out(batch_.size(), payload_bytes);
  batch_.clear();
  if (close_in_write_) {
    // Nothing is written after this. Without the peer's close frame the session keeps reading,
    // until on_peer_close() or the teardown timer ends it.
    close_written_ = true;
    if (peer_done_) finish_close();
    return;
  }
  write_next();
}

void WebSocketSession::disconnect_by_server(std::string reason) {
  net::post(executor_, [self = shared_from_this(), reason = std::move(reason)] {
    // Checked on the executor, since the session may have ended between the call and this moment.
    // Frames already queued still go out ahead of the DISCONNECT packet.
    if (self->state_ != State::connected) return;
    ludo::logf("sio: connection {} disconnected by the server: {}", self->id_, reason);
    self->close_after(CloseCause::server_disconnect, encoded(sio::DisconnectPacket{"/"}),
                      Drop::nothing);
  });
}

// ---- closing ----

void WebSocketSession::close_now(CloseCause cause, CloseCode code, const std::string& reason) {
  // Read before end(), which sets state_ to closing.
  const bool accepted = state_ != State::accepting;
  end(cause);
  queue_.close();
  if (!accepted) {
    // No WebSocket yet to send a close frame on: drop the TCP connection.
    close_socket();
    return;
  }
  // Runs even if the session had already ended, so a shutdown cuts short the draining begun by
  // close_after().
  start_close(code, reason);
}

void WebSocketSession::close_after(CloseCause cause, std::string last_frame, Drop drop) {
  end(cause);
  close_when_drained_ = true;
  const auto pushed = drop == Drop::queued ? queue_.replace_all(std::move(last_frame))
                                           : queue_.push(std::move(last_frame));
  // Sealed before any write can start, so nothing gets in behind last_frame. write_next() sends
  // what is queued and, once it finds nothing left, starts the close itself.
  queue_.seal();
  after_push(pushed);
}

void WebSocketSession::start_close(CloseCode code, const std::string& reason) {
  // The first caller decides the code and the reason; later calls change nothing.
  if (close_started_ || !socket_.is_open()) return;
  close_started_ = true;
  // A peer that never answers the close frame, or never reads it, is cut off.
  teardown_timer_.expires_after(context_->config.handshake_timeout);
  teardown_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->close_socket();
  });
  pong_.clear();
  // If a write is in flight, the frame waits in close_frame_ and on_write() sends it next, ahead
  // of frames still in the queue.
  close_frame_ = ws_close_frame(code, reason);
  write_next();
}

// Called by on_write() or on_peer_close(), whichever completes the close last, so our close frame
// has been written by then.
void WebSocketSession::finish_close() {
  beast::error_code ignored;
  socket_.shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  close_socket();
}

void WebSocketSession::close_socket() {
  // Closing the socket makes a pending read or write complete with an error, and cancelling the
  // timer does the same for its wait, so their references to the session are released.
  teardown_timer_.cancel();
  beast::error_code ignored;
  if (upgrade_) {
    upgrade_->next_layer().close();
  } else {
    socket_.close(ignored);
  }
}

void WebSocketSession::end(CloseCause cause) {
  // The first cause wins. A read or write that fails because we closed the socket ends up here
  // again and changes neither the metrics nor what the handler was told.
  if (ended_) return;
  ended_ = true;
  // Kept from before the change of state: on_disconnect is owed just to a connection that
  // on_connect accepted.
  const bool was_connected = state_ == State::connected;
  state_ = State::closing;
  open_ = false;
  ping_timer_.cancel();
  deadline_timer_.cancel();
  if (!counted_) return;
  context_->metrics.connection_closed(cause);
  ludo::logf("sio: connection {} ({}) closed: {}", id_, remote_address_, close_reason(cause));
  if (was_connected) {
    call_handler("on_disconnect", [&] {
      context_->handler.on_disconnect(connection_, std::string(close_reason(cause)));
    });
  }
}

template <class Call>
bool WebSocketSession::call_handler(const char* what, Call&& call) {
  // An exception let out of here would pass through io_context::run() and off the end of the
  // pool's thread, which terminates the process.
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

void WebSocketSession::fail(beast::error_code ec, const char* what) {
  if (ec == net::error::operation_aborted || ec == websocket::error::closed) return;
  ludo::logf("sio: connection {} ({}) {}: {}", id_, remote_address_, what, ec.message());
}

}  // namespace transport::socketio::detail
