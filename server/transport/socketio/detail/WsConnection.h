#pragma once
// One WebSocket once Beast has answered its upgrade. From then on it frames the TCP byte stream
// itself, so one socket write carries every frame queued when it starts. A read limit, one write
// in flight, the close handshake with a time limit. What it reads goes to its Peer; what it
// writes it takes from the outbox it is given (its session's), besides single frames of its own
// and the control frames the protocol needs; when asked, it pings a quiet peer and drops one that
// stays silent. Runs on its peer's strand. Internal (Asio).

#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/transport/socketio/AddressLimits.h"
#include "server/transport/socketio/CloseCause.h"
#include "server/transport/socketio/SendQueue.h"
#include "server/transport/socketio/WsFrameDecoder.h"

namespace transport::socketio::detail {

class WsConnection final : public std::enable_shared_from_this<WsConnection> {
 public:
  class Peer {
   public:
    virtual ~Peer() = default;
    virtual void on_ws_text(WsConnection& ws, std::string_view text) = 0;
    virtual void on_ws_binary(WsConnection& ws, std::string_view bytes) = 0;
    // The peer closed, broke the protocol, or the socket failed: nothing more will be read.
    // Not called once close() was.
    virtual void on_ws_ended(WsConnection& ws, CloseCause cause) = 0;
    // The socket is closed; the connection may be let go.
    virtual void on_ws_gone(WsConnection& ws) = 0;
    // One write took `frames` frames of the outbox, `payload_bytes` in all.
    virtual void on_ws_written(std::size_t frames, std::size_t payload_bytes) = 0;
  };

  struct Settings {
    std::size_t max_frame_bytes = 0;
    std::chrono::milliseconds close_grace{0};
    // Nothing read for this long: a ping; for as long again: the socket is closed. Zero: never.
    std::chrono::milliseconds idle_ping{0};
  };

  // `socket` must run on the peer's strand; `connection_slot` is its place under the per-address
  // limit, given back when the socket closes.
  WsConnection(boost::asio::ip::tcp::socket socket, std::shared_ptr<Peer> peer, Settings settings,
               AddressLimits::Slot connection_slot);

  void start();
  // Where write() takes frames from from now on.
  void set_outbox(SendQueue* outbox) { outbox_ = outbox; }
  // Writes what the outbox holds, and what comes after, until it holds nothing.
  void write();
  // One text frame of its own, ahead of the outbox's next frames.
  void send_text(std::string_view frame);
  // Starts the close handshake with `code` and `reason`: once the outbox has nothing left, or
  // now. Nothing read afterwards reaches the peer.
  void close(std::uint16_t code, std::string_view reason, bool after_outbox);

 private:
  void watch_idle();
  void read_next();
  void on_read(boost::system::error_code ec, std::size_t bytes);
  void on_frame(const WsFrameDecoder::Event& event);
  void write_next();
  void on_write(boost::system::error_code ec, std::size_t bytes);
  void start_close(std::uint16_t code, std::string_view reason);
  void finish_close();
  void close_socket();
  void end(CloseCause cause);
  void fail(boost::system::error_code ec, const char* what);

  boost::asio::ip::tcp::socket socket_;
  std::shared_ptr<Peer> peer_;  // dropped once gone, which breaks the peer's hold on us
  const Settings settings_;
  AddressLimits::Slot connection_slot_;
  boost::asio::steady_timer teardown_timer_;
  boost::asio::steady_timer idle_timer_;
  bool heard_ = false;  // something was read since the idle timer last looked
  bool pinged_ = false;
  WsFrameDecoder decoder_;
  SendQueue* outbox_ = nullptr;

  // The write in flight: its frames, their headers, the frames of its own and the control frames
  // after them, and the buffers pointing at all of these.
  std::vector<std::string> batch_;
  std::string headers_;
  std::string own_out_;
  std::vector<boost::asio::const_buffer> buffers_;
  bool write_in_flight_ = false;
  bool close_in_write_ = false;
  // Waiting for the next write: frames of its own, the answer to the latest ping, the close frame.
  std::string own_;
  std::string pong_;
  std::string close_frame_;

  bool ended_ = false;  // nothing more goes to the peer
  bool close_when_drained_ = false;
  std::uint16_t drained_code_ = 0;
  std::string drained_reason_;
  bool close_started_ = false;
  bool close_written_ = false;
  // The peer's close frame came, or it broke the protocol: once ours is written, nothing is left
  // to wait for.
  bool peer_done_ = false;
  bool gone_ = false;
};

}  // namespace transport::socketio::detail
