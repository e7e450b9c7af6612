#pragma once
// The chat service: channels a user subscribes to, private messages between user ids, and the
// status a user publishes to those who follow it. Signing in publishes "online", losing the
// connection "offline". Runs on one strand.

#include <map>
#include <set>
#include <string>

#include "server/rooms/Hub.h"
#include "server/rooms/RoomsMetrics.h"
#include "server/rooms/SignedInClients.h"

namespace rooms_server {

struct ChatLimits {
  std::size_t max_channels = 32;
  std::size_t max_followed = 500;
  std::size_t max_message_bytes = 2048;
  std::size_t max_name_bytes = 128;  // a user id or a channel name
};

class ChatHub final : public Hub {
 public:
  ChatHub(ChatLimits limits, RoomsMetrics& metrics);

  void signed_in(const std::string& user, const PortPtr& port) override;
  void request(const PortPtr& port, const protocol::rooms::Message& message) override;
  void gone(const PortPtr& port) override;
  void shut_down() override;

 private:
  void subscribe(const std::string& user, const protocol::rooms::Message& message);
  void private_message(const std::string& user, const protocol::rooms::Message& message);
  void set_status(const std::string& user, int status);
  void add_friends(const std::string& user, const protocol::rooms::Message& message);
  // Tells every follower of `user` its status.
  void publish(const std::string& user, int status);
  void forget(const std::string& user);
  void refuse(const std::string& user, std::string_view request, std::string_view code, const std::string& why);

  const ChatLimits limits_;
  RoomsMetrics& metrics_;
  SignedInClients clients_;
  std::map<std::string, int, std::less<>> status_;                         // of the signed-in users
  std::map<std::string, std::set<std::string>, std::less<>> channels_of_;  // user to its channels
  std::map<std::string, std::set<std::string>, std::less<>> followed_by_;  // user to those it follows
  std::map<std::string, std::set<std::string>, std::less<>> followers_;    // user to those following it
};

}  // namespace rooms_server
