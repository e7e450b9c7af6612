#include "server/rooms/detail/WsClient.h"

#include <fmt/format.h>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "common/Log.h"
#include "protocol/rooms/Messages.h"
#include "server/rooms/NoticeFrames.h"

namespace rooms_server::detail {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace wire = protocol::rooms;
namespace field = wire::field;
namespace code = wire::code;

namespace {

// Frames waiting for a client that reads too slowly; past this it is cut off.
constexpr std::size_t kMaxQueuedFrames = 8192;
// A frame past the service's bound is answered and skipped up to this many times its size;
// beyond that the WebSocket layer closes the connection with "message too big".
constexpr std::size_t kHardFrameFactor = 4;

}  // namespace

WsClient::WsClient(beast::tcp_stream stream, const ServiceContext& context, HubLane& lane)
    : ws_(std::move(stream)),
      context_(context),
      metrics_(context.metrics),
      lane_(lane),
      sign_in_timer_(ws_.get_executor()) {}

WsClient::~WsClient() {
  if (counted_) metrics_.client_closed();
}

void WsClient::run(beast::http::request<beast::http::string_body> request) {
  beast::get_lowest_layer(ws_).expires_never();
  // Pings a quiet client, and drops one that answers nothing for a minute.
  ws_.set_option(websocket::stream_base::timeout{std::chrono::seconds(30), std::chrono::seconds(60), true});
  ws_.read_message_max(context_.settings.max_message_bytes * kHardFrameFactor);
  ws_.async_accept(request, beast::bind_front_handler(&WsClient::on_accept, shared_from_this()));
}

void WsClient::send(std::string frame) {
  boost::asio::dispatch(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
    if (!self->closing_) self->push(std::move(frame));
  });
}

void WsClient::close_with(std::string frame) {
  boost::asio::dispatch(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
    if (self->closing_) return;
    self->push(std::move(frame));
    self->closing_ = true;
  });
}

void WsClient::on_accept(beast::error_code ec) {
  if (ec) return;
  counted_ = true;
  context_.metrics.client_opened();
  if (context_.metrics.clients() > static_cast<std::int64_t>(context_.settings.max_clients)) {
    return end(code::service_full,
               fmt::format("the service holds its most clients ({})", context_.settings.max_clients));
  }
  sign_in_timer_.expires_after(context_.settings.sign_in_timeout);
  sign_in_timer_.async_wait([self = shared_from_this()](beast::error_code timer_ec) {
    if (!timer_ec && !self->signed_in_) self->end(code::not_authenticated, "no sign-in in time");
  });
  read_next();
}

void WsClient::read_next() {
  ws_.async_read(buffer_, beast::bind_front_handler(&WsClient::on_read, shared_from_this()));
}

void WsClient::on_read(beast::error_code ec, std::size_t bytes) {
  if (ec) {
    if (ec == websocket::error::message_too_big) context_.metrics.refused(code::message_too_large);
    return finish();
  }
  if (closing_) return;
  context_.metrics.message_in();
  if (bytes > context_.settings.max_message_bytes) {
    buffer_.clear();
    refuse("", code::message_too_large,
           fmt::format("a message takes at most {} bytes, this one {}", context_.settings.max_message_bytes, bytes));
  } else if (!ws_.got_text()) {
    buffer_.clear();
    refuse("", code::bad_message, "messages are JSON text frames");
  } else {
    const std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.clear();
    handle(text);
  }
  if (!closing_) read_next();
}

void WsClient::handle(const std::string& text) {
  auto message = wire::read_message(text);
  if (!message) return refuse("", code::bad_message, message.error());
  if (message->type == wire::request::authenticate) {
    if (signed_in_) return refuse(message->type, code::already_authenticated, "this connection is signed in already");
    return sign_in(*message);
  }
  if (!signed_in_) return refuse(message->type, code::not_authenticated, "sign in first");
  lane_.post(
      [self = shared_from_this(), message = std::move(message).value()](Hub& hub) { hub.request(self, message); });
}

void WsClient::sign_in(const wire::Message& message) {
  wire::FieldReader fields(message.body);
  const std::string user = fields.text(field::user_id, context_.settings.limits.max_user_id_bytes);
  const std::string token = fields.text(field::token, auth::IdentityToken::kMaxLength);
  if (fields.ok() && user.empty()) return end(code::authentication_refused, "the user id is empty");
  if (!fields.ok()) return end(code::authentication_refused, fields.error());
  if (auto checked = context_.keys.check(user, token, context_.unix_seconds()); !checked) {
    return end(checked.failure().code, checked.failure().message);
  }
  signed_in_ = true;
  sign_in_timer_.cancel();
  lane_.post([self = shared_from_this(), user](Hub& hub) { hub.signed_in(user, self); });
}

void WsClient::refuse(std::string_view request, std::string_view code, const std::string& why) {
  context_.metrics.refused(code);
  push(error_frame(request, code, why));
}

void WsClient::end(std::string_view code, const std::string& why) {
  context_.metrics.refused(code);
  close_with(disconnected_frame(code, why));
}

void WsClient::push(std::string frame) {
  if (finished_) return;
  if (queue_.size() >= kMaxQueuedFrames) {
    ludo::logf("rooms: a client reads too slowly ({} frames waiting); it is cut off", queue_.size());
    closing_ = true;
    beast::get_lowest_layer(ws_).close();
    return;
  }
  queue_.push_back(std::move(frame));
  if (!writing_) write_next();
}

void WsClient::write_next() {
  if (queue_.empty()) {
    writing_ = false;
    if (closing_ && !finished_) {
      ws_.async_close(websocket::close_code::normal,
                      [self = shared_from_this()](beast::error_code) { self->finish(); });
    }
    return;
  }
  writing_ = true;
  ws_.text(true);
  ws_.async_write(boost::asio::buffer(queue_.front()),
                  beast::bind_front_handler(&WsClient::on_write, shared_from_this()));
}

void WsClient::on_write(beast::error_code ec, std::size_t) {
  if (ec) {
    queue_.clear();
    writing_ = false;
    return finish();
  }
  context_.metrics.message_out();
  queue_.pop_front();
  write_next();
}

void WsClient::finish() {
  if (finished_) return;
  finished_ = true;
  closing_ = true;
  sign_in_timer_.cancel();
  if (signed_in_) lane_.post([self = shared_from_this()](Hub& hub) { hub.gone(self); });
}

}  // namespace rooms_server::detail
