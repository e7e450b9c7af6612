#pragma once
// The signed-in connections of one hub: one per user id, a second sign-in replacing the first.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/rooms/ClientPort.h"

namespace rooms_server {

class SignedInClients {
 public:
  // Registers `port` for `user`. A connection the user held before is told it was replaced and
  // closed; true then.
  bool sign_in(const std::string& user, const PortPtr& port);
  // Forgets `port`; its user when it was that user's connection.
  std::optional<std::string> remove(const ClientPort& port);
  // The user of `port`; null when it is not (or no longer) signed in.
  const std::string* user_of(const ClientPort& port) const;
  bool online(std::string_view user) const { return ports_.find(user) != ports_.end(); }
  // Queues `frame` to the user's connection, when it has one.
  void send(std::string_view user, const std::string& frame) const;
  // Tells every client why and closes it.
  void close_all(const std::string& frame);
  std::size_t size() const { return ports_.size(); }

 private:
  std::map<std::string, PortPtr, std::less<>> ports_;
  std::unordered_map<const ClientPort*, std::string> users_;
};

}  // namespace rooms_server
