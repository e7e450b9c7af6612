/*
 * Builds a rank list with one query that sums each account's prize rows in the points ledger since
 * period_start, then turns the rows into entries. Nothing is cached, so each call reflects the
 * ledger as it stands. One malformed row fails the whole list.
 */
#include "server/socket_game/accounts/RankBoard.h"

#include "server/socket_game/accounts/Ledger.h"

namespace socket_game {

ludo::Result<std::vector<RankEntry>> rank_list(store::Database& db, RankPeriod period, std::int64_t now,
                                               std::int64_t limit) {
  const auto rows = db.query(
      "SELECT a.id AS id, a.name AS name, a.level AS level, SUM(l.delta) AS earned "
      "FROM points_ledger l JOIN accounts a ON a.id = l.user_id "
      "WHERE l.reason = ?1 AND l.created_at >= ?2 "
      "GROUP BY a.id, a.name, a.level "
      "ORDER BY earned DESC, a.id ASC LIMIT ?3",
      {std::string(points_reason::kPrize), period_start(period, now), limit});
  if (!rows) return rows.failure();
  std::vector<RankEntry> entries;
  for (const auto& row : *rows) {
    auto name = row.text("name");
    const auto earned = row.int64("earned");
    const auto level = row.int64("level");
    if (!name || !earned || !level) return ludo::error("the rank list holds a malformed row");
    // Sums of zero or less are dropped after the LIMIT. As they sort last, they never push out a
    // player with points; the list just gets shorter.
    if (*earned > 0) entries.push_back({std::move(name).value(), *earned, *level});
  }
  return entries;
}

}  // namespace socket_game
