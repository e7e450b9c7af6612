/*
 * Reads the tournaments and withdrawals tables for what is pushed to players, and keeps the
 * notified flag that stops a settled withdrawal from being told twice. A push lists the unreported
 * withdrawals, claims each with mark_reported before sending, and gives the claim back with
 * unmark_reported if sending fails.
 */
#include "server/socket_game/accounts/LobbyFeeds.h"

#include <boost/json/array.hpp>
#include <string>

#include "server/socket_game/Replies.h"

namespace socket_game {

namespace {

constexpr std::int64_t kMaxTournaments = 100;

}  // namespace

LobbyFeeds::LobbyFeeds(store::Database& db) : db_(db) {}

ludo::Result<boost::json::object> LobbyFeeds::tournaments() const {
  const auto rows = db_.query(
      "SELECT name, time_limit_minutes, price, seats, winning_amount FROM tournaments WHERE active = 1 "
      "ORDER BY id LIMIT ?1",
      {kMaxTournaments});
  if (!rows) return rows.failure();
  boost::json::array data;
  for (const auto& row : *rows) {
    const auto name = row.text("name");
    const auto minutes = row.int64("time_limit_minutes");
    const auto price = row.int64("price");
    const auto seats = row.int64("seats");
    const auto winning = row.int64("winning_amount");
    // One unreadable column fails the whole list; the row is not skipped.
    if (!name || !minutes || !price || !seats || !winning) return ludo::error("tournaments holds a malformed row");
    // The figures go out as text, while count below stays a JSON number.
    data.push_back(boost::json::object{{"time_limit", std::to_string(*minutes)},
                                       {"tournament_name", *name},
                                       {"tournament_price", std::to_string(*price)},
                                       {"game_type", std::to_string(*seats)},
                                       {"winning_amount", std::to_string(*winning)}});
  }
  const auto count = static_cast<std::int64_t>(data.size());
  return boost::json::object{
      {"result", count > 0 ? kSuccess : kFailure}, {"count", count}, {"data", std::move(data)}};
}

ludo::Result<std::vector<LobbyFeeds::Withdrawal>> LobbyFeeds::unreported_withdrawals(std::int64_t user_id) const {
  const auto rows = db_.query(
      "SELECT id, status FROM withdrawals WHERE user_id = ?1 AND notified = 0 AND status <> 'pending' ORDER BY id",
      {user_id});
  if (!rows) return rows.failure();
  std::vector<Withdrawal> settled;
  for (const auto& row : *rows) {
    const auto id = row.int64("id");
    const auto status = row.text("status");
    if (!id || !status) return ludo::error("withdrawals holds a malformed row");
    // Any settled status other than "paid" is told as not paid.
    settled.push_back({*id, *status == "paid"});
  }
  return settled;
}

// The test and the update are one statement, so when two pushes try the same id, one changes 1 row
// and gets true, the other changes 0 and gets false. An unknown id gives false as well.
ludo::Result<bool> LobbyFeeds::mark_reported(std::int64_t withdrawal_id) {
  const auto marked = db_.execute("UPDATE withdrawals SET notified = 1 WHERE id = ?1 AND notified = 0", {withdrawal_id});
  if (!marked) return marked.failure();
  return *marked == 1;
}

// Puts the withdrawal back among the unreported ones. It does not look at how many rows changed,
// so an unknown id also succeeds.
ludo::Result<void> LobbyFeeds::unmark_reported(std::int64_t withdrawal_id) {
  const auto unmarked = db_.execute("UPDATE withdrawals SET notified = 0 WHERE id = ?1", {withdrawal_id});
  if (!unmarked) return unmarked.failure();
  return {};
}

}  // namespace socket_game
