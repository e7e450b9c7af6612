/*
 * Drives one connection as a chain of asynchronous steps: connect, handshake, then a read loop
 * that runs beside the sign-in and all later sends. Incoming frames either advance the room's
 * seating or are timed as deliveries, while a timer queues this member's own events. The handlers
 * capture `this` and share plain fields without a lock, so they rely on one thread running the
 * io_context and on the member outliving its pending operations. Errors from the network steps all
 * end in fail().
 */
#include "Member.h"

#include <fmt/format.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <boost/json/array.hpp>
#include <ctime>
#include <deque>

#include "LoadRoom.h"
#include "protocol/rooms/Messages.h"
#include "protocol/rooms/Wire.h"

namespace rooms_load {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace json = boost::json;
namespace wire = protocol::rooms;
namespace field = protocol::rooms::field;
using tcp = asio::ip::tcp;

namespace {

// The code and the constant part of a typical table event: a pawn and a roll.
constexpr int kEventCode = 12;
constexpr char kPawn[] = "12_3471";
constexpr char kRoll[] = "5;2";
constexpr std::int64_t kTokenLifetimeSeconds = 24 * 3600;

// Steady-clock times compare only within one process, which is enough here because sender and
// receiver both belong to this program.
std::int64_t now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace

class Member::Impl {
 public:
  Impl(ThreadContext& context, LoadRoom& room, int seat, std::string user_id)
      : context_(context), room_(room), seat_(seat), user_id_(std::move(user_id)), ws_(context.io), timer_(context.io) {}

  void connect() {
    // make_address parses a numeric address and does no name lookup; a host name makes it throw.
    const tcp::endpoint endpoint(asio::ip::make_address(context_.options.host), context_.options.port);
    ws_.next_layer().async_connect(endpoint, [this](beast::error_code ec) {
      if (ec) return fail("connect", ec);
      handshake();
    });
  }

  void send(std::string frame) {
    queue_.push_back(std::move(frame));
    // Beast allows one async_write at a time, so a frame that arrives during a write waits in the
    // queue for that write's completion to pick it up.
    if (!writing_) write_next();
  }

  void raise_events_from(Clock::time_point first) {
    next_event_ = first;
    wait_for_next_event();
  }

 private:
  void handshake() {
    // Without this, small frames could be held back until earlier data is acknowledged, and the
    // wait would show up as delivery latency.
    ws_.next_layer().socket().set_option(tcp::no_delay(true));
    // The suggested client settings limit the handshake but set no idle timeout, so a quiet
    // connection is not dropped from this side.
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    ws_.text(true);
    const auto host = fmt::format("{}:{}", context_.options.host, context_.options.port);
    ws_.async_handshake(host, std::string(wire::kRoomsPath), [this](beast::error_code ec) {
      if (ec) return fail("handshake", ec);
      // From here a read is always pending until one fails; Beast also needs it to handle pings
      // and close frames.
      read_next();
      sign_in();
    });
  }

  void sign_in() {
    const std::int64_t now = std::time(nullptr);
    // Token times are wall-clock seconds, with expiry a day after issue, unlike the steady
    // microseconds used for latency.
    const auth::IdentityClaims claims{"user:" + user_id_, "backend", user_id_, "", "", now, now + kTokenLifetimeSeconds};
    send(wire::write_message(wire::request::authenticate,
                             {{field::user_id, user_id_},
                              {field::token, auth::IdentityToken::sign(claims, context_.signing_key)}}));
  }

  void wait_for_next_event() {
    timer_.expires_at(next_event_);
    timer_.async_wait([this](beast::error_code ec) {
      // A cancelled wait ends the chain here, which is how fail() stops the events.
      if (ec) return;
      raise_event();
      // Counted from the planned time, not from now, so delays don't add up: with a 100 ms
      // interval, an event due at 100 but raised at 130 is still followed by one at 200. A member
      // that falls several intervals behind raises the overdue events back to back.
      next_event_ += context_.options.interval;
      wait_for_next_event();
    });
  }

  void raise_event() {
    // The send time rides in the content, so every receiver measures the delivery itself.
    send(wire::write_message(wire::request::raise_event, {{field::code, kEventCode},
                                                          {field::content, json::array{kPawn, kRoll, now_us()}},
                                                          {field::reliable, true},
                                                          {field::cache, wire::cache::none}}));
    // Counts the event when it is queued, which may be before it is written.
    ThreadStats::add(context_.stats.sent);
  }

  void read_next() {
    ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
      if (ec) return fail("read", ec);
      const auto data = buffer_.cdata();
      on_frame(std::string_view(static_cast<const char*>(data.data()), data.size()));
      // The frame was only a view into this buffer, so it is released after on_frame() and before
      // the next read, which would otherwise append to it.
      buffer_.consume(buffer_.size());
      read_next();
    });
  }

  void on_frame(std::string_view text) {
    auto message = wire::read_message(text);
    if (!message) return refused(fmt::format("unreadable frame: {}", message.error()));
    const std::string& type = message->type;
    if (type == wire::event::room_event) return timed(message->body);
    if (type == wire::event::authenticated) return room_.authenticated(seat_);
    if (type == wire::event::joined) return room_.joined(seat_);
    // Other message types are ignored. A refusal is counted but doesn't close the connection or
    // stop the read loop.
    if (type == wire::event::error || type == wire::event::join_failed || type == wire::event::disconnected)
      refused(fmt::format("{}: {}", type, json::serialize(message->body)));
  }

  void timed(const json::object& body) {
    ThreadStats::add(context_.stats.delivered);
    // Deliveries count at all times, latencies only inside the window.
    if (!context_.measuring.load(std::memory_order_relaxed)) return;
    const auto* content = body.if_contains(field::content);
    const auto* parts = content ? content->if_array() : nullptr;
    if (!parts || parts->size() != 3 || !parts->at(2).is_int64()) return refused("an event without its send time");
    // An event stamped 5000000 and read at 5000850 adds 850 microseconds, including any time it
    // spent in the sender's queue.
    context_.stats.latency.add(now_us() - parts->at(2).as_int64());
  }

  void write_next() {
    writing_ = true;
    // The buffer only refers to the string, so the frame stays at the front until the write
    // completes; push_back on a deque leaves that reference valid.
    ws_.async_write(asio::buffer(queue_.front()), [this](beast::error_code ec, std::size_t) {
      if (ec) return fail("write", ec);
      queue_.pop_front();
      if (queue_.empty()) {
        writing_ = false;
        return;
      }
      write_next();
    });
  }

  void refused(const std::string& what) {
    ThreadStats::add(context_.stats.refused);
    context_.stats.note_problem(fmt::format("{}: {}", user_id_, what));
  }

  void fail(const char* step, beast::error_code ec) {
    // Aborted operations come from cancelling on this side and are not counted as lost
    // connections.
    if (ec == asio::error::operation_aborted) return;
    // One broken connection can fail both the pending read and the pending write; it is counted
    // once.
    if (closed_) return;
    closed_ = true;
    timer_.cancel();
    ThreadStats::add(context_.stats.closed);
    context_.stats.note_problem(fmt::format("{}: {} failed: {}", user_id_, step, ec.message()));
  }

  ThreadContext& context_;
  LoadRoom& room_;
  const int seat_;
  const std::string user_id_;
  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  asio::steady_timer timer_;
  Clock::time_point next_event_;
  std::deque<std::string> queue_;
  bool writing_ = false;
  bool closed_ = false;
};

Member::Member(ThreadContext& context, LoadRoom& room, int seat, std::string user_id)
    : impl_(std::make_unique<Impl>(context, room, seat, std::move(user_id))) {}
Member::~Member() = default;

void Member::connect() { impl_->connect(); }
void Member::send(std::string frame) { impl_->send(std::move(frame)); }
void Member::raise_events_from(Clock::time_point first) { impl_->raise_events_from(first); }

}  // namespace rooms_load
