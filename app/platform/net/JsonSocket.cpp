/*
 * Runs one current WebSocket for its owner, with the socket work on the io thread and the events
 * on the thread behind deliver. JsonSocket's methods only post jobs to the io_context, so once
 * constructed a Connection's state is touched by that one thread and needs no lock. A Connection
 * goes through resolve, connect and handshake, then keeps one read pending and writes its queue
 * one frame at a time. Its events go through the Sink, which can outlive the JsonSocket and is cut
 * off in its destructor.
 */
#include "app/platform/net/JsonSocket.h"

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <mutex>

#include "common/Log.h"

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Where the io thread hands events: the owner's deliver and events, cut off when it goes. A job
// already queued when the owner goes finds it gone on the frame loop and does nothing.
struct JsonSocket::Sink : std::enable_shared_from_this<Sink> {
  std::mutex mutex;
  services::Deliver deliver;
  Events events;
  std::atomic<bool> owner_alive{true};

  template <class Call>
  void post(Call call) {
    // Held through the deliver call, so once the destructor has had this lock, no call to deliver
    // is running or can start.
    std::lock_guard lock(mutex);
    if (!deliver) return;
    deliver([self = shared_from_this(), call = std::move(call)]() mutable {
      if (self->owner_alive) call(self->events);
    });
  }
};

class JsonSocket::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::io_context& io, ConnectionId id, WsUrl url, Options options, std::shared_ptr<Sink> sink)
      : resolver_(io), ws_(io), timer_(io), id_(id), url_(std::move(url)), options_(options), sink_(std::move(sink)) {}

  void start() {
    timer_.expires_after(options_.connect_timeout);
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      // The wait may already have expired and be queued when the handshake succeeds, and cancel()
      // can no longer stop it then; open_ covers that case.
      if (!ec && !self->open_) self->abort("connect timed out");
    });
    resolver_.async_resolve(url_.host, std::to_string(url_.port),
                            beast::bind_front_handler(&Connection::on_resolve, shared_from_this()));
  }

  void send(std::string frame) {
    if (!open_ || closing_ || done_) {
      ludo::logf("rooms link: a frame not sent: not connected");
      return;
    }
    // The frame being written still counts. With a limit of 4096, a send that finds 4096 frames
    // queued ends the whole connection rather than leaving one frame out of the stream.
    if (queue_.size() >= options_.max_queued_frames) {
      ludo::logf("rooms link: send queue full ({} frames); the connection is dropped", queue_.size());
      return abort("send queue full");
    }
    queue_.push_back(std::move(frame));
    if (!writing_) write_next();
  }

  // Frames already queued go out first: write_next() starts the WebSocket close only when the
  // queue is empty. The pending read then fails, and on_read() reports the end. The timer covers a
  // server that does not answer.
  void close() {
    if (done_ || closing_) return;
    if (!open_) return abort("closed by the client");
    closing_ = true;
    timer_.expires_after(options_.connect_timeout);
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->abort("close timed out");
    });
    if (!writing_) write_next();
  }

  void abort(const std::string& why) {
    if (done_) return;
    // done_ is set before the cancels, so handlers that they complete with an error return early
    // and closed is posted once.
    finish(why);
    resolver_.cancel();
    beast::get_lowest_layer(ws_).close();
  }

 private:
  void on_resolve(beast::error_code ec, const tcp::resolver::results_type& results) {
    if (done_) return;
    if (ec) return abort("cannot resolve " + url_.host + ": " + ec.message());
    beast::get_lowest_layer(ws_).async_connect(results,
                                               beast::bind_front_handler(&Connection::on_connect, shared_from_this()));
  }

  void on_connect(beast::error_code ec, const tcp::endpoint&) {
    if (done_) return;
    if (ec) return abort("cannot connect to " + url_.host_header + ": " + ec.message());
    // From here the WebSocket stream's own timeouts apply, and Beast wants the TCP layer's timer
    // off for that.
    beast::get_lowest_layer(ws_).expires_never();
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
    // Pings after a quiet while tell a dead server from a quiet one.
    ws_.set_option(websocket::stream_base::timeout{options_.connect_timeout, std::chrono::seconds(30), true});
    ws_.read_message_max(options_.max_frame_bytes);
    ws_.async_handshake(url_.host_header, url_.target,
                        beast::bind_front_handler(&Connection::on_handshake, shared_from_this()));
  }

  void on_handshake(beast::error_code ec) {
    if (done_) return;
    if (ec) return abort("WebSocket handshake with " + url_.host_header + " failed: " + ec.message());
    open_ = true;
    timer_.cancel();
    sink_->post([id = id_](const Events& events) { events.opened(id); });
    read_next();
  }

  void read_next() { ws_.async_read(buffer_, beast::bind_front_handler(&Connection::on_read, shared_from_this())); }

  void on_read(beast::error_code ec, std::size_t) {
    if (done_) return;
    if (ec) {
      if (closing_) return abort("closed by the client");
      return abort(ec == websocket::error::closed ? "closed by the server" : ec.message());
    }
    std::string text = beast::buffers_to_string(buffer_.data());
    // Empties the buffer for the next message, since async_read appends to it.
    buffer_.clear();
    sink_->post(
        [id = id_, text = std::move(text)](const Events& events) mutable { events.frame(id, std::move(text)); });
    read_next();
  }

  void write_next() {
    if (done_) return;
    if (queue_.empty()) {
      writing_ = false;
      if (closing_) {
        writing_ = true;  // the close is the last write
        ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {});
      }
      return;
    }
    writing_ = true;
    ws_.text(true);
    // asio::buffer does not copy, so the frame is left in the queue for on_write() to pop. A
    // push_back on the deque does not move it.
    ws_.async_write(asio::buffer(queue_.front()), beast::bind_front_handler(&Connection::on_write, shared_from_this()));
  }

  void on_write(beast::error_code ec, std::size_t) {
    if (done_) return;
    if (ec) return abort("write failed: " + ec.message());
    queue_.pop_front();
    write_next();
  }

  void finish(const std::string& why) {
    done_ = true;
    timer_.cancel();
    queue_.clear();
    sink_->post([id = id_, why](const Events& events) { events.closed(id, why); });
  }

  tcp::resolver resolver_;
  websocket::stream<beast::tcp_stream> ws_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  const ConnectionId id_;
  const WsUrl url_;
  const Options options_;
  const std::shared_ptr<Sink> sink_;
  std::deque<std::string> queue_;
  // Stays true once the handshake is done, so it does not mean still connected; send() checks
  // closing_ and done_ as well.
  bool open_ = false;
  bool closing_ = false;
  bool writing_ = false;
  bool done_ = false;
};

JsonSocket::JsonSocket(std::shared_ptr<IoThread> io, services::Deliver deliver, Events events, Options options)
    : io_(io ? std::move(io) : std::make_shared<IoThread>()), sink_(std::make_shared<Sink>()), options_(options) {
  sink_->deliver = std::move(deliver);
  sink_->events = std::move(events);
}

// Cuts both ways to the owner: the flag stops jobs already queued, the null deliver stops new
// ones. close() comes after that, so the connection still says goodbye but its closed event goes
// nowhere.
JsonSocket::~JsonSocket() {
  sink_->owner_alive = false;
  {
    std::lock_guard lock(sink_->mutex);
    sink_->deliver = nullptr;
  }
  close();
}

JsonSocket::ConnectionId JsonSocket::open(const WsUrl& url) {
  // Posted before the new start(), so on the io thread the old connection ends first and reports
  // closed under its old id. Ids count from 1.
  if (current_) asio::post(io_->context(), [old = current_] { old->abort("reopened"); });
  current_ = std::make_shared<Connection>(io_->context(), ++next_id_, url, options_, sink_);
  asio::post(io_->context(), [connection = current_] { connection->start(); });
  return next_id_;
}

void JsonSocket::send(std::string frame) {
  if (!current_) return;
  asio::post(io_->context(),
             [connection = current_, frame = std::move(frame)]() mutable { connection->send(std::move(frame)); });
}

void JsonSocket::close() {
  if (!current_) return;
  asio::post(io_->context(), [connection = std::exchange(current_, nullptr)] { connection->close(); });
}

}  // namespace net
