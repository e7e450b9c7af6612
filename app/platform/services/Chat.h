#pragma once
// The room service vendor's chat: channels, private messages and the online status of friends.
// Callbacks run on the frame loop.

#include <string>
#include <vector>

namespace services {

// Status values as the chat service numbers them.
inline constexpr int kChatOffline = 0;
inline constexpr int kChatOnline = 2;

class ChatListener {
 public:
  virtual ~ChatListener() = default;
  virtual void on_chat_connected() {}
  virtual void on_subscribed(const std::vector<std::string>& /*channels*/) {}
  // Also called on the sender with its own copy (sender = its own user id).
  virtual void on_private_message(const std::string& /*sender*/, const std::string& /*message*/) {}
  virtual void on_status_update(const std::string& /*user*/, int /*status*/) {}
  // Lost, refused or closed on request.
  virtual void on_chat_disconnected() {}
};

class Chat {
 public:
  virtual ~Chat() = default;

  // The one listener; null stops the callbacks.
  virtual void set_listener(ChatListener* listener) = 0;

  // Signs in with custom authentication; on_chat_connected, or on_chat_disconnected when refused.
  // False (and no answer) when already connected or connecting.
  virtual bool connect(const std::string& user_id, const std::string& token) = 0;
  // on_chat_disconnected.
  virtual void disconnect() = 0;
  // on_subscribed with the channels. False when not connected.
  virtual bool subscribe(const std::vector<std::string>& channels) = 0;
  // Sends to one user (dropped when that user is offline). False when not connected.
  virtual bool send_private_message(const std::string& user_id, const std::string& message) = 0;
  // Publishes the own status to everyone who watches this user. False when not connected.
  virtual bool set_status(int status) = 0;
  // Watches these users: on_status_update now for those online and on every later change. False
  // when not connected.
  virtual bool add_friends(const std::vector<std::string>& user_ids) = 0;

  virtual bool is_connected() const = 0;
};

}  // namespace services
