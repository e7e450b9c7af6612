/*
 * Acts as one chat client whose traffic with other users goes through a shared hub. The link goes
 * from down to connecting to up, and subscribing, sending, status and friends work only when it is
 * up. What the hub reports through the notify methods waits in the inbox, while answers to the
 * client's own calls, apart from connect(), reach the listener directly.
 */
#include "app/platform/headless/HeadlessChat.h"

namespace headless {

HeadlessChat::HeadlessChat(HeadlessChatHub& hub) : hub_(hub) {}

HeadlessChat::~HeadlessChat() {
  // Queued callbacks hold a pointer to this object, so they are dropped before it goes away.
  inbox_.clear();
  hub_.sign_out(*this);
}

bool HeadlessChat::connect(const std::string& user_id, const std::string& token) {
  if (link_ != Link::down) return false;
  user_id_ = user_id;
  link_ = Link::connecting;
  // The answer takes a round trip, so a listener that reconnects on every refusal retries once per
  // frame instead of recursing.
  inbox_.bind_to_current_app();
  // Until this runs the link stays connecting and a second connect() is refused. A disconnect()
  // meanwhile clears the inbox and with it this answer.
  inbox_.post([this, token] {
    if (!hub_.sign_in(*this, user_id_, token)) {
      link_ = Link::down;
      if (listener_ != nullptr) listener_->on_chat_disconnected();
      return;
    }
    link_ = Link::up;
    if (listener_ != nullptr) listener_->on_chat_connected();
  });
  return true;
}

void HeadlessChat::disconnect() {
  if (link_ == Link::down) return;
  // The link is down before the listener hears of it, so the listener may call connect() from the
  // callback.
  go_offline();
  if (listener_ != nullptr) listener_->on_chat_disconnected();
}

bool HeadlessChat::subscribe(const std::vector<std::string>& new_channels) {
  if (link_ != Link::up) return false;
  channels.insert(channels.end(), new_channels.begin(), new_channels.end());
  if (listener_ != nullptr) listener_->on_subscribed(new_channels);
  return true;
}

bool HeadlessChat::send_private_message(const std::string& user_id, const std::string& message) {
  if (link_ != Link::up) return false;
  sent.emplace_back(user_id, message);
  hub_.send(*this, user_id, message);
  // The sender's listener gets its own message back, under its own user id.
  if (listener_ != nullptr) listener_->on_private_message(user_id_, message);
  return true;
}

bool HeadlessChat::set_status(int status) {
  if (link_ != Link::up) return false;
  statuses.push_back(status);
  hub_.set_status(*this, status);
  return true;
}

bool HeadlessChat::add_friends(const std::vector<std::string>& user_ids) {
  if (link_ != Link::up) return false;
  for (const auto& [user, status] : hub_.watch(*this, user_ids)) {
    if (listener_ != nullptr) listener_->on_status_update(user, status);
  }
  return true;
}

void HeadlessChat::lose_connection() {
  if (link_ == Link::down) return;
  // Must come before the post, since it empties the inbox and would discard the notice.
  go_offline();
  inbox_.post([this] {
    if (listener_ != nullptr) listener_->on_chat_disconnected();
  });
}

void HeadlessChat::go_offline() {
  inbox_.clear();
  hub_.sign_out(*this);
  link_ = Link::down;
}

void HeadlessChat::notify_message(const std::string& sender, const std::string& message) {
  inbox_.post([this, sender, message] {
    if (listener_ != nullptr) listener_->on_private_message(sender, message);
  });
}

void HeadlessChat::notify_status(const std::string& user_id, int status) {
  inbox_.post([this, user_id, status] {
    if (listener_ != nullptr) listener_->on_status_update(user_id, status);
  });
}

}  // namespace headless
