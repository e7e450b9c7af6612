/*
 * Translates between chat calls and the messages of a ServiceLink. Outgoing calls each become one
 * request with its fields and return what the link's send says. Incoming messages go through
 * handle(), which reads their fields and calls the matching listener method. The listener is
 * looked up when an event arrives, so it may be unset at that time.
 */
#include "app/platform/net/NetChat.h"

#include <limits>

#include "protocol/rooms/Messages.h"
#include "protocol/rooms/Shapes.h"

namespace net {

namespace wire = protocol::rooms;
namespace field = wire::field;

namespace {
// Passed as the reader's length limits, so this layer sets no limit of its own on texts and lists.
constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();
}  // namespace

NetChat::NetChat(std::string url, std::shared_ptr<IoThread> io, services::Deliver deliver)
    : link_(std::move(url), std::move(io), std::move(deliver),
            ServiceLink::Events{[this] {
                                  if (listener_ != nullptr) listener_->on_chat_connected();
                                },
                                [this](const wire::Message& message) { handle(message); },
                                [this](ServiceLink::End) { disconnected(); }}) {}

bool NetChat::connect(const std::string& user_id, const std::string& token) { return link_.connect(user_id, token); }

// Reports the disconnect itself, right after the close and inside this call. For a link that is
// already down nothing is closed or reported.
void NetChat::disconnect() {
  if (link_.state() == ServiceLink::State::down) return;
  link_.close();
  disconnected();
}

bool NetChat::subscribe(const std::vector<std::string>& channels) {
  return link_.send(wire::request::subscribe, {{field::channels, wire::string_array(channels)}});
}

bool NetChat::send_private_message(const std::string& user_id, const std::string& message) {
  return link_.send(wire::request::private_message, {{field::to, user_id}, {field::message, message}});
}

bool NetChat::set_status(int status) { return link_.send(wire::request::set_status, {{field::status, status}}); }

bool NetChat::add_friends(const std::vector<std::string>& user_ids) {
  return link_.send(wire::request::add_friends, {{field::user_ids, wire::string_array(user_ids)}});
}

// Reads all the fields a branch needs before asking ok(), so the listener gets a complete event or
// none. Types without a branch are ignored.
void NetChat::handle(const wire::Message& message) {
  if (listener_ == nullptr) return;
  wire::FieldReader fields(message.body);
  if (message.type == wire::event::subscribed) {
    const auto channels = fields.texts(field::channels, kAnyLength, kAnyLength);
    if (fields.ok()) listener_->on_subscribed(channels);
  } else if (message.type == wire::event::private_message) {
    const std::string sender = fields.text(field::sender, kAnyLength);
    const std::string text = fields.text(field::message, kAnyLength);
    if (fields.ok()) listener_->on_private_message(sender, text);
  } else if (message.type == wire::event::status_update) {
    const std::string user = fields.text(field::user, kAnyLength);
    // The cast comes before the ok() check, but the value is used only after it.
    const auto status = static_cast<int>(fields.integer(field::status, 0, wire::kMaxChatStatus));
    if (fields.ok()) listener_->on_status_update(user, status);
  }
}

void NetChat::disconnected() {
  if (listener_ != nullptr) listener_->on_chat_disconnected();
}

}  // namespace net
