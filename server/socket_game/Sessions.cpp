/*
 * Keeps two maps under one mutex, connection id to account and account id to connection, as mirror
 * images of each other. Binding and unbinding change both maps inside one exclusive lock, while
 * look-ups share the lock and hand back copies. The two name and id checks take no lock themselves
 * but go through the account look-up.
 */
#include "server/socket_game/Sessions.h"

namespace socket_game {

transport::socketio::ConnectionPtr Sessions::bind(const transport::socketio::ConnectionPtr& conn,
                                         BoundAccount account) {
  std::lock_guard lock(mutex_);
  // A connection that switches from account 7 to account 8 must give up 7 first, or 7 would still
  // point at a connection that now belongs to 8.
  if (const auto earlier = by_connection_.find(conn->id()); earlier != by_connection_.end()) {
    by_account_.erase(earlier->second.user_id);
  }
  transport::socketio::ConnectionPtr previous;
  if (const auto held = by_account_.find(account.user_id); held != by_account_.end()) {
    previous = held->second;
    // The displaced connection loses its entry here, so its later unbind finds nothing and leaves
    // the new holder in place.
    by_connection_.erase(previous->id());
  }
  // Reads the user id before the next line moves the account away.
  by_account_[account.user_id] = conn;
  by_connection_[conn->id()] = std::move(account);
  return previous == conn ? nullptr : previous;
}

void Sessions::unbind(const transport::socketio::ConnectionPtr& conn) {
  std::lock_guard lock(mutex_);
  const auto bound = by_connection_.find(conn->id());
  if (bound == by_connection_.end()) return;
  by_account_.erase(bound->second.user_id);
  by_connection_.erase(bound);
}

std::optional<BoundAccount> Sessions::account_of(const transport::socketio::ConnectionPtr& conn) const {
  std::shared_lock lock(mutex_);
  const auto bound = by_connection_.find(conn->id());
  if (bound == by_connection_.end()) return std::nullopt;
  return bound->second;
}

transport::socketio::ConnectionPtr Sessions::connection_of(std::int64_t user_id) const {
  std::shared_lock lock(mutex_);
  const auto held = by_account_.find(user_id);
  return held == by_account_.end() ? nullptr : held->second;
}

std::vector<std::pair<BoundAccount, transport::socketio::ConnectionPtr>> Sessions::bound_connections() const {
  std::shared_lock lock(mutex_);
  std::vector<std::pair<BoundAccount, transport::socketio::ConnectionPtr>> bound;
  bound.reserve(by_account_.size());
  // at() relies on both maps being changed together; an account entry without its connection entry
  // would throw.
  for (const auto& [user_id, conn] : by_account_) bound.emplace_back(by_connection_.at(conn->id()), conn);
  return bound;
}

bool Sessions::holds_name(const transport::socketio::ConnectionPtr& conn,
                          const std::string& user_name) const {
  const auto account = account_of(conn);
  return account && account->user_name == user_name;
}

bool Sessions::holds_id(const transport::socketio::ConnectionPtr& conn, const std::string& user_id) const {
  const auto account = account_of(conn);
  // Compares as text, so "7" matches id 7 but "07" does not.
  return account && std::to_string(account->user_id) == user_id;
}

}  // namespace socket_game
