/*
 * Keeps one connection per user in two maps that mirror each other, user to port and port to user.
 * Every change must touch both, and there is no lock, so calls must come from one strand.
 */
#include "server/rooms/SignedInClients.h"

#include "protocol/rooms/Messages.h"
#include "server/rooms/NoticeFrames.h"

namespace rooms_server {

bool SignedInClients::sign_in(const std::string& user, const PortPtr& port) {
  auto [entry, fresh] = ports_.try_emplace(user, port);
  if (!fresh) {
    // The old port is forgotten before it is closed, so its later remove() finds nothing and
    // cannot sign out the new connection.
    users_.erase(entry->second.get());
    entry->second->close_with(
        disconnected_frame(protocol::rooms::code::replaced, "the same user signed in on another connection"));
    entry->second = port;
  }
  users_[port.get()] = user;
  return !fresh;
}

std::optional<std::string> SignedInClients::remove(const ClientPort& port) {
  auto found = users_.find(&port);
  if (found == users_.end()) return std::nullopt;
  std::string user = std::move(found->second);
  users_.erase(found);
  // The find cannot miss while the maps agree.
  ports_.erase(ports_.find(user));
  return user;
}

// The pointer holds only until that port is removed.
const std::string* SignedInClients::user_of(const ClientPort& port) const {
  auto found = users_.find(&port);
  return found == users_.end() ? nullptr : &found->second;
}

void SignedInClients::send(std::string_view user, const std::string& frame) const {
  auto found = ports_.find(user);
  if (found != ports_.end()) found->second->send(frame);
}

void SignedInClients::close_all(const std::string& frame) {
  for (auto& [user, port] : ports_) port->close_with(frame);
  ports_.clear();
  users_.clear();
}

}  // namespace rooms_server
