/*
 * Runs one connection at a time through down, connecting and up. An opened socket only triggers
 * the authenticate request; the state becomes up when the service answers authenticated, and owner
 * messages flow from then on. Socket callbacks carry a connection id, and those not matching
 * current_ are ignored, so leftovers of an earlier connection cannot disturb a new one.
 */
#include "app/platform/net/ServiceLink.h"

#include "common/Log.h"
#include "protocol/rooms/Messages.h"

namespace net {

namespace wire = protocol::rooms;

ServiceLink::ServiceLink(std::string url, std::shared_ptr<IoThread> io, services::Deliver deliver, Events events)
    : url_(std::move(url)),
      events_(std::move(events)),
      socket_(std::move(io), std::move(deliver),
              JsonSocket::Events{[this](JsonSocket::ConnectionId id) { on_opened(id); },
                                 [this](JsonSocket::ConnectionId id, std::string frame) { on_frame(id, frame); },
                                 [this](JsonSocket::ConnectionId id, const std::string& why) { on_closed(id, why); }},
              JsonSocket::Options{}) {}

bool ServiceLink::connect(const std::string& user_id, const std::string& token) {
  if (state_ != State::down) return false;
  auto url = WsUrl::parse(url_);
  if (!url) {
    ludo::logf("rooms link: cannot reach {}: {}", url_, url.error());
    return false;
  }
  // Kept because the authenticate request is sent later, in on_opened.
  user_id_ = user_id;
  token_ = token;
  // Assume a plain loss until the service says otherwise, and drop the reason of the previous
  // connection.
  end_ = End::connection_lost;
  state_ = State::connecting;
  current_ = socket_.open(*url);
  return true;
}

void ServiceLink::close() {
  if (state_ == State::down) return;
  state_ = State::down;
  // Cleared before the socket closes, so its closing callback no longer matches and no ended event
  // is raised.
  current_ = 0;
  socket_.close();
}

bool ServiceLink::send(std::string_view type, boost::json::object fields) {
  if (state_ != State::up) return false;
  socket_.send(wire::write_message(type, std::move(fields)));
  return true;
}

void ServiceLink::on_opened(JsonSocket::ConnectionId id) {
  if (id != current_) return;
  socket_.send(wire::write_message(wire::request::authenticate,
                                   {{wire::field::user_id, user_id_}, {wire::field::token, token_}}));
}

void ServiceLink::on_frame(JsonSocket::ConnectionId id, const std::string& frame) {
  if (id != current_) return;
  auto message = wire::read_message(frame);
  if (!message) {
    ludo::logf("rooms link: a bad message from {}: {}", url_, message.error());
    return;
  }
  if (message->type == wire::event::authenticated) {
    state_ = State::up;
    events_.signed_in();
    return;
  }
  if (message->type == wire::event::disconnected) {
    wire::FieldReader fields(message->body);
    const std::string reason = fields.optional_text(wire::field::reason, 64);
    ludo::logf("rooms link: {} ends the connection: {} ({})", url_, reason,
               fields.optional_text(wire::field::message, 1024));
    if (reason == wire::code::authentication_refused || reason == wire::code::wrong_user) {
      // Only recorded here; the owner hears of it from on_closed, once the socket has really
      // closed. Other reasons stay connection_lost.
      end_ = End::authentication_refused;
    }
    return;
  }
  if (message->type == wire::event::error) {
    wire::FieldReader fields(message->body);
    ludo::logf("rooms link: {} refused {}: {} ({})", url_, fields.optional_text(wire::field::request, 64),
               fields.optional_text(wire::field::code, 64), fields.optional_text(wire::field::message, 1024));
  }
  // Errors are logged and also handed on. Before sign-in completes, messages are dropped.
  if (state_ == State::up) events_.message(*message);
}

void ServiceLink::on_closed(JsonSocket::ConnectionId id, const std::string& why) {
  if (id != current_) return;
  ludo::logf("rooms link: connection to {} closed: {}", url_, why);
  state_ = State::down;
  // The link is fully down before the owner is told, so ended may call connect again right away.
  current_ = 0;
  events_.ended(end_);
}

}  // namespace net
