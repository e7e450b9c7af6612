#pragma once
// What the server pushes to signed-in players on its own: the tournament list (the active rows of
// the tournaments table, at most 100) and the outcome of each settled withdrawal, once.

#include <boost/json/object.hpp>
#include <cstdint>
#include <vector>

#include "common/Result.h"
#include "server/store/Database.h"

namespace socket_game {

class LobbyFeeds {
 public:
  explicit LobbyFeeds(store::Database& db);

  // The "GET_TOURNAMENTS_RESULT" payload; "result" is a failure when no tournament is active.
  ludo::Result<boost::json::object> tournaments() const;

  struct Withdrawal {
    std::int64_t id = 0;
    bool paid = false;
  };
  // The account's withdrawals settled but not told yet.
  ludo::Result<std::vector<Withdrawal>> unreported_withdrawals(std::int64_t user_id) const;
  // Marks the notice as told; false when another push told it first.
  ludo::Result<bool> mark_reported(std::int64_t withdrawal_id);
  // Undoes mark_reported when the notice could not be sent.
  ludo::Result<void> unmark_reported(std::int64_t withdrawal_id);

 private:
  store::Database& db_;
};

}  // namespace socket_game
