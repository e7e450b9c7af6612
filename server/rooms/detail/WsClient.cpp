/*
 * Carries one WebSocket client from the upgrade to its end. run() finishes the handshake,
 * on_accept() hands the socket to a WsConnection, and the on_ws_ callbacks bring in messages,
 * which handle() answers itself or posts to the hub's lane. The hub answers through send() and
 * close_with() from its own strand, so frames pass through outbox_ and work on the connection goes
 * through on_strand(). finish() tells the hub at the end, if the client had signed in.
 */
#include "server/rooms/detail/WsClient.h"

#include <fmt/format.h>

#include <boost/asio/dispatch.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <chrono>

#include "common/Log.h"
#include "protocol/rooms/Messages.h"
#include "server/rooms/NoticeFrames.h"
#include "server/transport/socketio/WsFrame.h"

namespace rooms_server::detail {

namespace beast = boost::beast;
namespace wire = protocol::rooms;
namespace field = wire::field;
namespace code = wire::code;
namespace ws_close = transport::socketio::ws_close;
using transport::socketio::CloseCause;
using transport::socketio::SendQueue;

namespace {

// Frames waiting for a client that reads too slowly; past either bound it is cut off.
constexpr SendQueue::Limits kOutboxLimits{.max_frames = 8192, .max_bytes = 16 * 1024 * 1024};
// A message past the service's bound is answered and skipped up to this many times its size;
// beyond that the connection is closed with "message too big".
constexpr std::size_t kHardFrameFactor = 4;
// Pings a quiet client, and drops one that answers nothing for as long again.
constexpr std::chrono::seconds kIdlePing{30};
// How long a closing client has to answer the close frame.
constexpr std::chrono::seconds kCloseGrace{1};

}  // namespace

// The executor is copied out because on_accept() destroys upgrade_, while on_strand() and the
// timer need it for the client's whole life.
WsClient::WsClient(beast::tcp_stream stream, const ServiceContext& context, HubLane& lane)
    : upgrade_(std::in_place, std::move(stream)),
      executor_(upgrade_->get_executor()),
      context_(context),
      metrics_(context.metrics),
      lane_(lane),
      sign_in_timer_(executor_),
      outbox_(kOutboxLimits) {}

WsClient::~WsClient() {
  // Only a client that on_accept() counted is taken off again; a failed handshake never was.
  if (counted_) metrics_.client_closed();
}

void WsClient::run(beast::http::request<beast::http::string_body> request) {
  // The HTTP read deadline is still set on the stream and would otherwise cut off the handshake.
  beast::get_lowest_layer(*upgrade_).expires_never();
  upgrade_->async_accept(request, beast::bind_front_handler(&WsClient::on_accept, shared_from_this()));
}

// Runs `work` at once when already on the connection's strand, else queues it there. Work is
// dropped when there is no connection yet; `self` keeps the client alive until it has run.
template <class Work>
void WsClient::on_strand(Work work) {
  boost::asio::dispatch(executor_, [self = shared_from_this(), work = std::move(work)] {
    if (self->connection_) work(*self->connection_);
  });
}

// Adds a frame to the outbox and reports whether it was taken. Called from the hub's strand as
// well as the connection's, so it touches the connection only through on_strand().
bool WsClient::queue(std::string frame) {
  switch (outbox_.push(std::move(frame))) {
    case SendQueue::Push::queued:
      return true;
    case SendQueue::Push::start_writer:
      // Only the push that is told to start the writer does so; after `queued` no second write is
      // started.
      on_strand([](WsConnection& connection) { connection.write(); });
      return true;
    case SendQueue::Push::overflow:
      ludo::logf("rooms: a client reads too slowly ({} frames waiting); it is cut off", kOutboxLimits.max_frames);
      on_strand([](WsConnection& connection) { connection.close(ws_close::policy_error, "reads too slowly", false); });
      return false;
    case SendQueue::Push::closed:
      return false;
  }
  return false;
}

void WsClient::send(std::string frame) { queue(std::move(frame)); }

void WsClient::close_with(std::string frame) {
  // A frame not taken means the end is already under way: overflow has asked for the close itself,
  // or the outbox is closed.
  if (!queue(std::move(frame))) return;
  // Sealed only after the goodbye frame is in, so that it is the last one.
  outbox_.seal();
  on_strand([](WsConnection& connection) { connection.close(ws_close::normal, "", true); });
}

void WsClient::on_accept(beast::error_code ec) {
  if (ec) return;
  // The WebSocket stream serves for the handshake only; from here on WsConnection owns the bare
  // socket.
  auto socket = upgrade_->next_layer().release_socket();
  upgrade_.reset();
  const WsConnection::Settings settings{
      .max_frame_bytes = context_.settings.max_message_bytes * kHardFrameFactor,
      .close_grace = kCloseGrace,
      .idle_ping = kIdlePing,
  };
  connection_ = std::make_shared<WsConnection>(std::move(socket), shared_from_this(), settings,
                                               transport::socketio::AddressLimits::Slot{});
  // Attached before start(), so the connection has its outbox when the first message is answered.
  connection_->set_outbox(&outbox_);
  connection_->start();
  counted_ = true;
  metrics_.client_opened();
  // This client is already counted, so with a limit of 2 the third sees 3 > 2 and is turned away.
  // It stays in the count until it is destroyed.
  if (metrics_.clients() > static_cast<std::int64_t>(context_.settings.max_clients)) {
    return end(code::service_full,
               fmt::format("the service holds its most clients ({})", context_.settings.max_clients));
  }
  sign_in_timer_.expires_after(context_.settings.sign_in_timeout);
  sign_in_timer_.async_wait([self = shared_from_this()](beast::error_code timer_ec) {
    // cancel() cannot recall a wait that has already expired, hence the test of signed_in_ as
    // well.
    if (!timer_ec && !self->signed_in_) self->end(code::not_authenticated, "no sign-in in time");
  });
}

void WsClient::on_ws_text(WsConnection&, std::string_view text) {
  metrics_.message_in();
  if (text.size() > context_.settings.max_message_bytes) {
    return refuse("", code::message_too_large,
                  fmt::format("a message takes at most {} bytes, this one {}", context_.settings.max_message_bytes,
                              text.size()));
  }
  handle(text);
}

void WsClient::on_ws_binary(WsConnection&, std::string_view) {
  metrics_.message_in();
  refuse("", code::bad_message, "messages are JSON text frames");
}

void WsClient::on_ws_ended(WsConnection&, CloseCause cause) {
  // Such a frame never reaches on_ws_text(), so its refusal is counted here.
  if (cause == CloseCause::frame_too_large) metrics_.refused(code::message_too_large);
  finish();
}

void WsClient::on_ws_gone(WsConnection&) { finish(); }

// Counted when written, so frames dropped from the outbox are not included.
void WsClient::on_ws_written(std::size_t frames, std::size_t) { metrics_.messages_out(frames); }

void WsClient::handle(std::string_view text) {
  auto message = wire::read_message(text);
  if (!message) return refuse("", code::bad_message, message.error());
  if (message->type == wire::request::authenticate) {
    if (signed_in_) return refuse(message->type, code::already_authenticated, "this connection is signed in already");
    return sign_in(*message);
  }
  if (!signed_in_) return refuse(message->type, code::not_authenticated, "sign in first");
  // The lane runs jobs in the order posted, and signed_in_ is set just before sign_in() posts its
  // own, so the hub learns of the user before any request of theirs.
  lane_.post(
      [self = shared_from_this(), message = std::move(message).value()](Hub& hub) { hub.request(self, message); });
}

// One try per connection: every failure here goes through end(), which closes it, unlike the
// refusals in handle().
void WsClient::sign_in(const wire::Message& message) {
  wire::FieldReader fields(message.body);
  const std::string user = fields.text(field::user_id, context_.settings.limits.max_user_id_bytes);
  const std::string token = fields.text(field::token, auth::IdentityToken::kMaxLength);
  // The reader accepts an empty user id, so it is turned away here with a message of its own.
  if (fields.ok() && user.empty()) return end(code::authentication_refused, "the user id is empty");
  if (!fields.ok()) return end(code::authentication_refused, fields.error());
  if (auto checked = context_.keys.check(user, token, context_.unix_seconds()); !checked) {
    return end(checked.failure().code, checked.failure().message);
  }
  signed_in_ = true;
  sign_in_timer_.cancel();
  lane_.post([self = shared_from_this(), user](Hub& hub) { hub.signed_in(user, self); });
}

// Answers with an error and leaves the connection open. `request` is empty when the message's type
// could not be read.
void WsClient::refuse(std::string_view request, std::string_view code, const std::string& why) {
  metrics_.refused(code);
  queue(error_frame(request, code, why));
}

// Counts the refusal, then sends the reason as the last frame and closes.
void WsClient::end(std::string_view code, const std::string& why) {
  metrics_.refused(code);
  close_with(disconnected_frame(code, why));
}

void WsClient::finish() {
  // Both on_ws_ended() and on_ws_gone() lead here, and the hub must hear of the end only once.
  if (finished_) return;
  finished_ = true;
  outbox_.close();
  // Also lets go of the reference to this client that the waiting handler holds.
  sign_in_timer_.cancel();
  // Posted behind any requests still waiting in the lane, so the hub handles those first; `self`
  // keeps the client alive until then.
  if (signed_in_) lane_.post([self = shared_from_this()](Hub& hub) { hub.gone(self); });
}

}  // namespace rooms_server::detail
