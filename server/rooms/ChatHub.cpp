/*
 * Serves chat for signed-in users: takes their requests, passes private messages along and keeps
 * followers told of status changes. request finds the user behind a connection and picks the
 * method by message type, and the method reads its fields before it touches any state.
 * followed_by_ and followers_ hold the same links seen from both ends, so add_friends and forget
 * must change them together. A status stays in status_ only while its user is signed in.
 */
#include "server/rooms/ChatHub.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "protocol/rooms/Messages.h"
#include "protocol/rooms/Shapes.h"
#include "server/rooms/NoticeFrames.h"

namespace rooms_server {

namespace wire = protocol::rooms;
namespace field = wire::field;
namespace code = wire::code;
using protocol::rooms::FieldReader;
using protocol::rooms::Message;

namespace {

// `set` with `items` added, or nothing when that would hold more than `most`.
std::optional<std::set<std::string>> merged_within(const std::set<std::string>& set,
                                                   const std::vector<std::string>& items, std::size_t most) {
  // Working on a copy leaves the caller's set as it was when the limit is passed. Duplicates count
  // once: with a limit of 32, 31 names held and two new ones make 33 and are refused, but if one
  // of the two is already held the result is 32 and passes.
  std::set<std::string> after = set;
  after.insert(items.begin(), items.end());
  if (after.size() > most) return std::nullopt;
  return after;
}

}  // namespace

ChatHub::ChatHub(ChatLimits limits, RoomsMetrics& metrics) : limits_(limits), metrics_(metrics) {}

void ChatHub::signed_in(const std::string& user, const PortPtr& port) {
  // A replaced connection's subscriptions go with it; the new one subscribes anew.
  if (clients_.sign_in(user, port)) forget(user);
  port->send(wire::write_message(wire::event::authenticated, {{field::user_id, user}}));
  // forget drops only what this user follows, not who follows it, so after a reconnect the same
  // followers still hear this status.
  set_status(user, wire::kChatOnline);
  metrics_.set_chat_users(clients_.size());
}

void ChatHub::request(const PortPtr& port, const Message& message) {
  const std::string* signed_in_user = clients_.user_of(*port);
  // A port that stands for no user gets no answer at all.
  if (signed_in_user == nullptr) return;
  // Copied because the pointer leads into clients_, while the handlers below need the name to the
  // end.
  const std::string user = *signed_in_user;
  if (message.type == wire::request::subscribe) return subscribe(user, message);
  if (message.type == wire::request::private_message) return private_message(user, message);
  if (message.type == wire::request::add_friends) return add_friends(user, message);
  if (message.type == wire::request::set_status) {
    FieldReader fields(message.body);
    const auto status = static_cast<int>(fields.integer(field::status, 0, wire::kMaxChatStatus));
    if (!fields.ok()) return refuse(user, message.type, code::bad_message, fields.error());
    return set_status(user, status);
  }
  refuse(user, message.type, code::bad_message, fmt::format("no chat request is named \"{}\"", message.type));
}

void ChatHub::gone(const PortPtr& port) {
  // forget comes first, so a user who follows itself is no longer among the receivers when publish
  // runs. Erasing the status makes a later add_friends find nothing to report for this user.
  if (auto user = clients_.remove(*port)) {
    forget(*user);
    publish(*user, wire::kChatOffline);
    status_.erase(*user);
  }
  metrics_.set_chat_users(clients_.size());
}

void ChatHub::shut_down() { clients_.close_all(disconnected_frame(code::shutting_down, "the chat service stops")); }

void ChatHub::subscribe(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  const auto channels = fields.texts(field::channels, limits_.max_channels, limits_.max_name_bytes);
  if (!fields.ok()) return refuse(user, message.type, code::bad_message, fields.error());
  // This creates an empty entry on the first request, and the entry stays even if the request is
  // then refused.
  auto& mine = channels_of_[user];
  auto after = merged_within(mine, channels, limits_.max_channels);
  if (!after) {
    return refuse(user, message.type, code::invalid,
                  fmt::format("a user subscribes to at most {} channels", limits_.max_channels));
  }
  mine = std::move(*after);
  // The answer lists the channels of this request, not the user's whole set.
  clients_.send(user, wire::write_message(wire::event::subscribed, {{field::channels, wire::string_array(channels)}}));
}

void ChatHub::private_message(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  const std::string to = fields.text(field::to, limits_.max_name_bytes);
  const std::string text = fields.text(field::message, limits_.max_message_bytes);
  // An empty receiver is well formed but invalid. Asking ok() first makes a malformed message come
  // out as bad_message instead.
  if (fields.ok() && to.empty()) return refuse(user, message.type, code::invalid, "\"to\" names nobody");
  if (!fields.ok()) return refuse(user, message.type, code::bad_message, fields.error());
  const std::string frame = wire::write_message(wire::event::private_message,
                                                {{field::sender, user}, {field::to, to}, {field::message, text}});
  // The sender gets its own copy; a receiver offline gets nothing.
  clients_.send(user, frame);
  // Without this test a message to oneself would arrive twice.
  if (to != user) clients_.send(to, frame);
}

void ChatHub::set_status(const std::string& user, int status) {
  status_[user] = status;
  publish(user, status);
}

void ChatHub::add_friends(const std::string& user, const Message& message) {
  FieldReader fields(message.body);
  const auto ids = fields.texts(field::user_ids, limits_.max_followed, limits_.max_name_bytes);
  if (!fields.ok()) return refuse(user, message.type, code::bad_message, fields.error());
  auto& followed = followed_by_[user];
  // Only the size is wanted here. Checking the whole request before the first insert means a
  // refusal adds none of its ids.
  if (!merged_within(followed, ids, limits_.max_followed)) {
    return refuse(user, message.type, code::invalid,
                  fmt::format("a user follows at most {} users", limits_.max_followed));
  }
  for (const std::string& id : ids) {
    // An id already followed, or repeated in the request, is skipped, so its status is not sent
    // again.
    if (!followed.insert(id).second) continue;
    followers_[id].insert(user);
    // A user who is not signed in has no entry; the new follower hears of it when that user next
    // signs in.
    if (auto status = status_.find(id); status != status_.end()) {
      clients_.send(
          user, wire::write_message(wire::event::status_update, {{field::user, id}, {field::status, status->second}}));
    }
  }
}

void ChatHub::publish(const std::string& user, int status) {
  auto followers = followers_.find(user);
  if (followers == followers_.end()) return;
  const std::string frame =
      wire::write_message(wire::event::status_update, {{field::user, user}, {field::status, status}});
  for (const std::string& follower : followers->second) clients_.send(follower, frame);
}

void ChatHub::forget(const std::string& user) {
  channels_of_.erase(user);
  auto followed = followed_by_.find(user);
  if (followed == followed_by_.end()) return;
  for (const std::string& id : followed->second) {
    // The lookup needs no end check because add_friends writes both maps for each link. Sets left
    // empty are removed, so followers_ keeps no entry for a user nobody follows.
    auto followers = followers_.find(id);
    followers->second.erase(user);
    if (followers->second.empty()) followers_.erase(followers);
  }
  followed_by_.erase(followed);
}

void ChatHub::refuse(const std::string& user, std::string_view request, std::string_view code, const std::string& why) {
  metrics_.refused(code);
  clients_.send(user, error_frame(request, code, why));
}

}  // namespace rooms_server
