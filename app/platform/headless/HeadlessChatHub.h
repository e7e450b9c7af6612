#pragma once
// An in-process chat service that several headless devices sign in to: private messages between
// users and the status of the users each one watches.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace headless {

class HeadlessChat;

class HeadlessChatHub {
 public:
  HeadlessChatHub() = default;
  HeadlessChatHub(const HeadlessChatHub&) = delete;
  HeadlessChatHub& operator=(const HeadlessChatHub&) = delete;

  // Custom authentication; unset, any non-empty user id with a non-empty token is let in.
  std::function<bool(const std::string& user_id, const std::string& token)> accept_login;

  // The last status `user_id` set; offline when not signed in.
  int status_of(const std::string& user_id) const;

 private:
  friend class HeadlessChat;

  struct Client {
    HeadlessChat* chat = nullptr;
    std::string user_id;
    int status = 0;
    std::vector<std::string> watched;
  };

  bool sign_in(HeadlessChat& chat, const std::string& user_id, const std::string& token);
  // Watchers see the user go offline.
  void sign_out(HeadlessChat& chat);
  // Hands the message to every signed-in device of `to`.
  void send(const HeadlessChat& from, const std::string& to, const std::string& message);
  void set_status(const HeadlessChat& chat, int status);
  // Starts watching; the statuses of those online now.
  std::vector<std::pair<std::string, int>> watch(HeadlessChat& chat, const std::vector<std::string>& user_ids);

  Client* client_of(const HeadlessChat& chat);
  void tell_watchers(const std::string& user_id, int status);

  std::vector<Client> clients_;
};

}  // namespace headless
