#pragma once
// The chat of a headless device, signed in to a HeadlessChatHub. Answers to its own calls come at
// once; the sign-in and what other users send come on the next frame of the app that connected it.

#include <string>
#include <utility>
#include <vector>

#include "app/platform/headless/HeadlessChatHub.h"
#include "app/platform/headless/Inbox.h"
#include "app/platform/services/Chat.h"

namespace headless {

class HeadlessChat : public services::Chat {
 public:
  // The hub must outlive this chat.
  explicit HeadlessChat(HeadlessChatHub& hub);
  HeadlessChat(const HeadlessChat&) = delete;
  HeadlessChat& operator=(const HeadlessChat&) = delete;
  ~HeadlessChat() override;

  void set_listener(services::ChatListener* listener) override { listener_ = listener; }
  bool connect(const std::string& user_id, const std::string& token) override;
  void disconnect() override;
  bool subscribe(const std::vector<std::string>& channels) override;
  bool send_private_message(const std::string& user_id, const std::string& message) override;
  bool set_status(int status) override;
  bool add_friends(const std::vector<std::string>& user_ids) override;
  bool is_connected() const override { return link_ == Link::up; }

  // The network drops: watchers see this user go offline, and on_chat_disconnected comes on the
  // next frame. Nothing when not connected.
  void lose_connection();
  // Delivers what is waiting now, for tests that drive the chat without an app.
  void deliver_pending() { inbox_.deliver(); }

  std::vector<std::string> channels;                      // subscribed
  std::vector<std::pair<std::string, std::string>> sent;  // (to, message)
  std::vector<int> statuses;                              // set by this device, in order

 private:
  friend class HeadlessChatHub;
  enum class Link { down, connecting, up };

  void go_offline();
  void notify_message(const std::string& sender, const std::string& message);
  void notify_status(const std::string& user_id, int status);

  HeadlessChatHub& hub_;
  services::ChatListener* listener_ = nullptr;
  Inbox inbox_;
  Link link_ = Link::down;
  std::string user_id_;
};

}  // namespace headless
