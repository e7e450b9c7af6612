#include "server/transport/socketio/detail/WsConnection.h"

#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <utility>

#include "common/Log.h"
#include "server/transport/socketio/WsFrame.h"

namespace transport::socketio::detail {

namespace net = boost::asio;
using boost::system::error_code;

namespace {

// Bytes asked for per read. Small, because every connection keeps that much; a bigger message
// grows the buffer only while it arrives.
constexpr std::size_t kReadChunk = 2 * 1024;
// Most bytes of queued frames one write takes; more frames wait for the next.
constexpr std::size_t kWriteBudget = 256 * 1024;

// Codes that only say the peer or we ended the connection, not that something went wrong.
bool is_normal_end(const error_code& ec) {
  return ec == net::error::operation_aborted || ec == net::error::eof ||
         ec == net::error::connection_reset || ec == net::error::broken_pipe ||
         ec == net::error::not_connected;
}

}  // namespace

WsConnection::WsConnection(net::ip::tcp::socket socket, std::shared_ptr<Peer> peer, Settings settings,
                           AddressLimits::Slot connection_slot)
    : socket_(std::move(socket)),
      peer_(std::move(peer)),
      settings_(settings),
      connection_slot_(std::move(connection_slot)),
      teardown_timer_(socket_.get_executor()),
      idle_timer_(socket_.get_executor()),
      decoder_(settings_.max_frame_bytes) {}

void WsConnection::start() {
  if (settings_.idle_ping.count() > 0) watch_idle();
  read_next();
}

void WsConnection::watch_idle() {
  idle_timer_.expires_after(settings_.idle_ping);
  idle_timer_.async_wait([self = shared_from_this()](error_code ec) {
    if (ec || !self->socket_.is_open()) return;
    if (self->heard_) {
      self->heard_ = false;
      self->pinged_ = false;
    } else if (self->pinged_) {
      return self->close_socket();
    } else {
      self->pinged_ = true;
      self->own_ += ws_control_frame(WsOpcode::ping, "");
      self->write_next();
    }
    self->watch_idle();
  });
}

// ---- reading ----

void WsConnection::read_next() {
  if (!socket_.is_open()) return;
  const auto room = decoder_.prepare(kReadChunk);
  socket_.async_read_some(net::buffer(room.data(), room.size()),
                          boost::beast::bind_front_handler(&WsConnection::on_read, shared_from_this()));
}

void WsConnection::on_read(error_code ec, std::size_t bytes) {
  if (ec) {
    if (!is_normal_end(ec)) fail(ec, "read");
    end(is_normal_end(ec) ? CloseCause::transport_close : CloseCause::transport_error);
    // Reading is over, so is the connection: a write still waiting on a silent peer ends too.
    close_socket();
    return;
  }
  decoder_.commit(bytes);
  heard_ = true;
  while (socket_.is_open()) {
    const auto event = decoder_.next();
    if (!event) break;
    on_frame(*event);
  }
  read_next();
}

void WsConnection::on_frame(const WsFrameDecoder::Event& event) {
  switch (event.kind) {
    case WsFrameDecoder::Kind::text:
      // While closing, frames are read only to see the close handshake through.
      if (!ended_) peer_->on_ws_text(*this, event.data);
      return;
    case WsFrameDecoder::Kind::binary:
      if (!ended_) peer_->on_ws_binary(*this, event.data);
      return;
    case WsFrameDecoder::Kind::ping:
      // Only the latest ping needs its answer, so a flood of them costs one pending pong.
      if (close_started_) return;
      pong_ = ws_control_frame(WsOpcode::pong, event.data);
      write_next();
      return;
    case WsFrameDecoder::Kind::pong:
      return;
    case WsFrameDecoder::Kind::close:
      peer_done_ = true;
      if (close_started_) {
        // The answer to our close frame.
        if (close_written_) finish_close();
        return;
      }
      // Answered with the peer's own code, before the peer hears of it, so that its close wins.
      start_close(event.code == ws_close::no_status ? ws_close::normal : event.code, "");
      end(CloseCause::transport_close);
      return;
    case WsFrameDecoder::Kind::refused:
      peer_done_ = true;
      start_close(event.code, event.data);
      end(event.code == ws_close::too_big ? CloseCause::frame_too_large : CloseCause::parse_error);
      return;
  }
}

// ---- writing ----

void WsConnection::write() { write_next(); }

void WsConnection::send_text(std::string_view frame) {
  if (close_started_) return;
  std::string header(kMaxWsHeaderBytes, '\0');
  header.resize(write_ws_header(header.data(), WsOpcode::text, frame.size()));
  own_ += header;
  own_ += frame;
  write_next();
}

void WsConnection::write_next() {
  if (write_in_flight_ || !socket_.is_open()) return;
  batch_.clear();
  if (outbox_ != nullptr && !close_started_) outbox_->take(batch_, kWriteBudget);
  if (batch_.empty() && own_.empty() && pong_.empty() && close_frame_.empty()) {
    if (close_when_drained_) start_close(drained_code_, drained_reason_);
    return;
  }
  // Every buffer points into storage that stays put until the write is done.
  headers_.resize(batch_.size() * kMaxWsHeaderBytes);
  buffers_.clear();
  std::size_t offset = 0;
  for (const auto& frame : batch_) {
    const std::size_t header = write_ws_header(headers_.data() + offset, WsOpcode::text, frame.size());
    buffers_.emplace_back(headers_.data() + offset, header);
    buffers_.emplace_back(frame.data(), frame.size());
    offset += header;
  }
  own_out_ = std::move(own_);
  own_.clear();
  own_out_ += pong_;
  pong_.clear();
  close_in_write_ = !close_frame_.empty();
  own_out_ += close_frame_;
  close_frame_.clear();
  if (!own_out_.empty()) buffers_.emplace_back(own_out_.data(), own_out_.size());
  write_in_flight_ = true;
  net::async_write(socket_, buffers_,
                   boost::beast::bind_front_handler(&WsConnection::on_write, shared_from_this()));
}

void WsConnection::on_write(error_code ec, std::size_t) {
  write_in_flight_ = false;
  if (ec) {
    if (!is_normal_end(ec)) fail(ec, "write");
    end(is_normal_end(ec) ? CloseCause::transport_close : CloseCause::transport_error);
    close_socket();
    return;
  }
  std::size_t payload_bytes = 0;
  for (const auto& frame : batch_) payload_bytes += frame.size();
  if (!batch_.empty() && peer_) peer_->on_ws_written(batch_.size(), payload_bytes);
  batch_.clear();
  if (close_in_write_) {
    close_written_ = true;
    if (peer_done_) finish_close();
    return;
  }
  write_next();
}

// ---- closing ----

void WsConnection::close(std::uint16_t code, std::string_view reason, bool after_outbox) {
  ended_ = true;
  if (!after_outbox) return start_close(code, reason);
  close_when_drained_ = true;
  drained_code_ = code;
  drained_reason_ = std::string(reason);
  write_next();
}

void WsConnection::start_close(std::uint16_t code, std::string_view reason) {
  if (close_started_ || !socket_.is_open()) return;
  close_started_ = true;
  // A peer that never answers the close frame, or never reads it, is cut off.
  teardown_timer_.expires_after(settings_.close_grace);
  teardown_timer_.async_wait([self = shared_from_this()](error_code ec) {
    if (!ec) self->close_socket();
  });
  pong_.clear();
  close_frame_ = ws_close_frame(code, reason);
  write_next();
}

void WsConnection::finish_close() {
  error_code ignored;
  socket_.shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  close_socket();
}

void WsConnection::close_socket() {
  teardown_timer_.cancel();
  idle_timer_.cancel();
  error_code ignored;
  socket_.close(ignored);
  connection_slot_.release();
  if (gone_) return;
  gone_ = true;
  ended_ = true;
  const auto peer = std::move(peer_);
  peer->on_ws_gone(*this);
}

void WsConnection::end(CloseCause cause) {
  if (ended_) return;
  ended_ = true;
  peer_->on_ws_ended(*this, cause);
}

void WsConnection::fail(error_code ec, const char* what) {
  ludo::logf("sio: WebSocket {}: {}", what, ec.message());
}

}  // namespace transport::socketio::detail
