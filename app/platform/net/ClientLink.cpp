/*
 * Runs a Socket.IO client over one WebSocket, as a chain of asynchronous steps: resolve, connect,
 * WebSocket handshake, Engine.IO open packet, then the reply to the connect packet for namespace
 * "/". From the handshake on, a read loop decodes each message and passes events to the owner,
 * while outgoing frames leave one at a time through a queue. A single state value decides what
 * each step may still do, and every ending passes through abort(). No lock or strand guards this
 * state, so calls and handlers must not run at the same time.
 */
#include "app/platform/net/ClientLink.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <utility>

#include "common/Log.h"
#include "common/socketio/BinaryAssembler.h"
#include "common/socketio/Frame.h"
#include "common/socketio/Handshake.h"

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace sio = ludo::sio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Each pending operation holds a shared_ptr to this object, which therefore lives until its last
// handler has run, even when the ClientLink is gone.
class ClientLink::Impl : public std::enable_shared_from_this<Impl> {
 public:
  Impl(asio::io_context& io, WsUrl url, boost::json::object auth, Settings settings, Events events)
      : resolver_(io),
        ws_(io),
        connect_timer_(io),
        silence_timer_(io),
        url_(std::move(url)),
        auth_(std::move(auth)),
        settings_(settings),
        events_(std::move(events)),
        limits_{settings_.max_frame_bytes, sio::DecodeLimits{}.max_json_depth},
        assembler_(limits_) {}

  // Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
  // object. One timer covers every step up to the connect reply, not each step on its own.
  void start() {
    connect_timer_.expires_after(settings_.connect_timeout);
    connect_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec && self->state_ < State::connected) self->abort("connect timed out");
    });
    resolver_.async_resolve(url_.host, std::to_string(url_.port),
                            beast::bind_front_handler(&Impl::on_resolve, shared_from_this()));
  }

  // The frame being written still counts towards the limit: with a limit of 3, one in flight and
  // two waiting refuse a fourth. Pongs and the connect and disconnect packets call push()
  // directly, so a full queue cannot hold them back.
  bool send(std::string frame) {
    if (state_ != State::connected) return false;
    if (queue_.size() >= settings_.max_queued_frames) {
      ludo::logf("socket: send queue full ({} frames), frame dropped", queue_.size());
      return false;
    }
    push(std::move(frame));
    return true;
  }

  // A connected link says goodbye first: frames already queued go out, then the disconnect packet,
  // then the WebSocket close. The connect timer, free by now, limits how long that may take.
  // Before the connection is up there is nobody to tell, so the link is simply aborted.
  void close() {
    if (state_ == State::closed || state_ == State::closing) return;
    if (state_ != State::connected) {
      abort("closed by the client");
      return;
    }
    state_ = State::closing;
    connect_timer_.expires_after(settings_.connect_timeout);
    connect_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->abort("close timed out");
    });
    push(encoded(sio::DisconnectPacket{"/"}));
  }

  // The first reason wins; later calls return at once. The state turns closed before the owner
  // hears of it, so a handler that calls back into the link finds it closed. Closing the socket
  // then makes the pending operations complete with an error.
  void abort(const std::string& why) {
    if (state_ == State::closed) return;
    finish(why);
    resolver_.cancel();
    beast::get_lowest_layer(ws_).close();
  }

 private:
  // The order matters: the connect timeout compares with < connected, so closing and closed must
  // stay after it.
  enum class State { connecting, awaiting_open, awaiting_connect, connected, closing, closed };

  // A packet that cannot be encoded becomes an empty string, which push() ignores.
  static std::string encoded(const sio::SocketPacket& packet) {
    auto frame = sio::encode_frame(packet);
    return frame ? std::move(frame).value() : std::string();
  }

  void on_resolve(beast::error_code ec, const tcp::resolver::results_type& results) {
    // Cancelling comes too late for a completion that is already queued, so a handler can still
    // arrive with success after abort().
    if (state_ == State::closed) return;
    if (ec) return abort("cannot resolve " + url_.host + ": " + ec.message());
    beast::get_lowest_layer(ws_).async_connect(
        results, beast::bind_front_handler(&Impl::on_connect, shared_from_this()));
  }

  void on_connect(beast::error_code ec, const tcp::endpoint&) {
    if (state_ == State::closed) return;
    if (ec) return abort("cannot connect to " + url_.host_header + ": " + ec.message());
    // The WebSocket stream has its own timeouts, and the TCP stream's timer must not run beside
    // them.
    beast::get_lowest_layer(ws_).expires_never();
    // A roll, its move and the hand-back go out back to back: without this, Nagle's algorithm
    // holds each behind the server's delayed acknowledgement of the one before.
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
    // Only the handshakes are timed here. Idle timeout and WebSocket pings are off, because
    // silence_timer_ watches for a dead server by its Engine.IO traffic.
    ws_.set_option(websocket::stream_base::timeout{settings_.connect_timeout,
                                                   websocket::stream_base::none(), false});
    ws_.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
      request.set(beast::http::field::user_agent, "ludo-net");
    }));
    // A longer message fails the read, which ends the link.
    ws_.read_message_max(settings_.max_frame_bytes);
    ws_.async_handshake(url_.host_header, url_.target,
                        beast::bind_front_handler(&Impl::on_handshake, shared_from_this()));
  }

  void on_handshake(beast::error_code ec) {
    if (state_ == State::closed) return;
    if (ec) return abort("WebSocket handshake with " + url_.host_header + " failed: " + ec.message());
    state_ = State::awaiting_open;
    read_next();
  }

  void read_next() {
    ws_.async_read(buffer_, beast::bind_front_handler(&Impl::on_read, shared_from_this()));
  }

  void on_read(beast::error_code ec, std::size_t) {
    if (ec) {
      // After close() the read is expected to fail, whatever the error, so the owner is told of
      // its own close and not of a network fault.
      if (state_ == State::closing) return abort("closed by the client");
      return abort(ec == websocket::error::closed ? "closed by the server" : ec.message());
    }
    if (state_ == State::closed) return;
    // Any message counts as a sign of life, not just a ping.
    last_heard_ = Clock::now();
    const std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.clear();
    if (ws_.got_binary()) {
      on_attachment(text);
    } else {
      handle(text);
    }
    // Handling the message may have aborted the link. Starting the next read only here keeps a
    // single read pending and messages in order.
    if (state_ != State::closed) read_next();
  }

  void handle(const std::string& text) {
    auto frame = sio::decode_frame(text, limits_);
    if (!frame) return abort("bad frame from the server: " + frame.error().message);
    if (auto* socket = std::get_if<sio::SocketPacket>(&frame.value())) {
      auto whole = assembler_.take_packet(std::move(*socket));
      if (!whole) return abort("bad packet from the server: " + whole.error().message);
      // Empty while a binary packet still waits for its attachments; on_attachment() then passes
      // it on.
      if (whole.value()) on_socket_packet(std::move(*whole.value()));
      return;
    }
    const auto& engine = std::get<sio::EnginePacket>(frame.value());
    switch (engine.type) {
      case sio::EngineType::open: return on_open(engine);
      case sio::EngineType::ping: return push(sio::encode_engine_packet({sio::EngineType::pong, engine.data}));
      case sio::EngineType::close: return abort("the server closed the session");
      case sio::EngineType::noop: return;
      default: return abort("unexpected Engine.IO packet from the server");
    }
  }

  // A binary message: the next attachment of the binary packet before it. The app's handlers read
  // JSON only, so such an event reaches them with socket.io's placeholders where the bytes went.
  void on_attachment(const std::string& bytes) {
    auto whole = assembler_.take_attachment(bytes);
    if (!whole) return abort("bad binary message from the server: " + whole.error().message);
    if (whole.value()) on_socket_packet(std::move(*whole.value()));
  }

  // The server's heartbeat settings arrive here, so the silence watch can start only now. The
  // connect packet carries auth only when there is some; an empty object is left out.
  void on_open(const sio::EnginePacket& packet) {
    if (state_ != State::awaiting_open) return abort("a second open packet from the server");
    auto handshake = sio::decode_handshake(packet, limits_);
    if (!handshake) return abort("bad open packet: " + handshake.error().message);
    if (const auto why = heartbeat_refusal(handshake.value(), settings_.heartbeat)) return abort("bad open packet: " + *why);
    sid_ = handshake.value().sid;
    silence_limit_ = silence_limit(handshake.value());
    arm_silence();
    state_ = State::awaiting_connect;
    std::optional<boost::json::object> auth;
    if (!auth_.empty()) auth = auth_;
    push(encoded(sio::ConnectPacket{"/", std::move(auth)}));
  }

  void on_socket_packet(sio::SocketPacket packet) {
    if (auto* connect = std::get_if<sio::ConnectPacket>(&packet)) {
      // A reply for another namespace, or a repeated one, is ignored, so the owner hears of the
      // connection once.
      if (connect->nsp != "/" || state_ != State::awaiting_connect) return;
      state_ = State::connected;
      connect_timer_.cancel();
      events_.connected(sid_);
    } else if (auto* error = std::get_if<sio::ConnectErrorPacket>(&packet)) {
      if (error->nsp == "/") abort("connect error: " + error->message);
    } else if (auto* disconnect = std::get_if<sio::DisconnectPacket>(&packet)) {
      if (disconnect->nsp == "/") abort("disconnected by the server");
    } else if (auto* event = std::get_if<sio::EventPacket>(&packet)) {
      // Events that arrive before the connect reply or after close() are dropped.
      if (event->nsp == "/" && state_ == State::connected) events_.event(std::move(*event));
    }
    // Acks: this client never asks for one.
  }

  // Messages don't touch the timer; they only move last_heard_, and the timer checks it on waking.
  // With a limit of 45 s and a last message at 30 s, it wakes at 45 s, finds 15 s of silence and
  // sleeps again until 75 s.
  void arm_silence() {
    silence_timer_.expires_at(last_heard_ + silence_limit_);
    silence_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (ec || self->state_ == State::closed) return;
      if (Clock::now() - self->last_heard_ < self->silence_limit_) return self->arm_silence();
      self->abort("no ping from the server for " + std::to_string(self->silence_limit_.count()) +
                  " ms: the connection is dead");
    });
  }

  void push(std::string frame) {
    if (frame.empty()) return;
    queue_.push_back(std::move(frame));
    if (!writing_) write_next();
  }

  // The stream allows one write at a time, and writing_ guards that. The front frame stays in the
  // queue as the write's buffer until on_write() removes it; adding to the back of a deque doesn't
  // move it.
  void write_next() {
    if (state_ == State::closed) return;
    if (queue_.empty()) {
      writing_ = false;
      if (state_ == State::closing) {
        // Reached once the disconnect packet is out. The result is ignored because the pending
        // read fails too, and on_read() reports the end.
        ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {});
      }
      return;
    }
    writing_ = true;
    ws_.text(true);
    ws_.async_write(asio::buffer(queue_.front()),
                    beast::bind_front_handler(&Impl::on_write, shared_from_this()));
  }

  void on_write(beast::error_code ec, std::size_t) {
    if (state_ == State::closed) return;
    if (ec) return abort("write failed: " + ec.message());
    queue_.pop_front();
    write_next();
  }

  // Called by abort() alone, behind its check for closed, so the closed event is raised once per
  // link.
  void finish(const std::string& why) {
    state_ = State::closed;
    connect_timer_.cancel();
    silence_timer_.cancel();
    queue_.clear();
    events_.closed(why);
  }

  tcp::resolver resolver_;
  websocket::stream<beast::tcp_stream> ws_;
  asio::steady_timer connect_timer_;
  asio::steady_timer silence_timer_;
  beast::flat_buffer buffer_;
  const WsUrl url_;
  const boost::json::object auth_;
  const Settings settings_;
  const Events events_;
  // Members are initialised in the order declared here, not in the constructor's list: settings_
  // must come before limits_, and limits_ before assembler_.
  const sio::DecodeLimits limits_;
  sio::BinaryAssembler assembler_;

  State state_ = State::connecting;
  std::string sid_;
  std::chrono::milliseconds silence_limit_{0};
  Clock::time_point last_heard_ = Clock::now();
  std::deque<std::string> queue_;
  bool writing_ = false;
};

// Nothing touches the network until start().
ClientLink::ClientLink(asio::io_context& io, WsUrl url, boost::json::object auth, Settings settings,
                       Events events)
    : impl_(std::make_shared<Impl>(io, std::move(url), std::move(auth), settings, std::move(events))) {}

// Doesn't end a running link, since its pending handlers keep Impl alive; close() or abort() does
// that.
ClientLink::~ClientLink() = default;

// Each entry point holds its own reference: the closed event may drop this ClientLink.
void ClientLink::start() {
  const auto impl = impl_;
  impl->start();
}

bool ClientLink::send(std::string frame) {
  const auto impl = impl_;
  return impl->send(std::move(frame));
}

void ClientLink::close() {
  const auto impl = impl_;
  impl->close();
}

void ClientLink::abort(const std::string& why) {
  const auto impl = impl_;
  impl->abort(why);
}

}  // namespace net
