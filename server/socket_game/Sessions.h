#pragma once
// Which account each connection has proved it holds. A connection is bound when it logs in (or
// registers, or reconnects) with the account's secret; every request that reads or changes an
// account, its points or a room must name the account its connection is bound to. Safe from
// every thread.

#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/transport/socketio/Connection.h"

namespace socket_game {

struct BoundAccount {
  std::int64_t user_id = 0;
  std::string user_name;
};

class Sessions {
 public:
  // Binds the connection to the account, replacing an earlier binding of that connection. An
  // account holds one connection at a time: the previous connection of the account is returned
  // so the caller can tell it and let it go.
  transport::socketio::ConnectionPtr bind(const transport::socketio::ConnectionPtr& conn, BoundAccount account);
  void unbind(const transport::socketio::ConnectionPtr& conn);

  std::optional<BoundAccount> account_of(const transport::socketio::ConnectionPtr& conn) const;
  // The live connection bound to the account, for pushes; null when it has none.
  transport::socketio::ConnectionPtr connection_of(std::int64_t user_id) const;

  // Every bound connection with its account, for pushes to all signed-in players.
  std::vector<std::pair<BoundAccount, transport::socketio::ConnectionPtr>> bound_connections() const;

  // True when the connection is bound to the account named `user_name` (exact match).
  bool holds_name(const transport::socketio::ConnectionPtr& conn, const std::string& user_name) const;
  // True when the connection is bound to the account with decimal id `user_id`.
  bool holds_id(const transport::socketio::ConnectionPtr& conn, const std::string& user_id) const;

 private:
  mutable std::shared_mutex mutex_;  // every request reads it; only sign-ins and closes write
  std::unordered_map<std::uint64_t, BoundAccount> by_connection_;
  std::unordered_map<std::int64_t, transport::socketio::ConnectionPtr> by_account_;
};

}  // namespace socket_game
