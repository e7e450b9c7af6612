/*
 * Runs a fixed list of SQL checks over the accounts, points_ledger and room_stakes tables and
 * gathers every row they return as one finding. A second query then fills the totals that the
 * summary prints. Findings do not stop the run, since they are its result; a failed read at any
 * step does, and the partly filled report is dropped for the error.
 */
#include "server/socket_game/accounts/LedgerAudit.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace socket_game {

namespace {

// Each check answers one line per fault, in a column named "finding".
constexpr std::array<const char*, 8> kChecks = {
    // Balances against their ledger rows.
    "SELECT 'account ' || CAST(a.id AS TEXT) || ' holds ' || CAST(a.points AS TEXT) || "
    "' points but its ledger rows add up to ' || CAST(COALESCE(t.total, 0) AS TEXT) AS finding "
    "FROM accounts a LEFT JOIN (SELECT user_id, SUM(delta) AS total FROM points_ledger GROUP BY user_id) t "
    "ON t.user_id = a.id WHERE a.points <> COALESCE(t.total, 0) ORDER BY a.id",
    // A recorded stake without the ledger row that took it.
    "SELECT 'stake ' || s.stake_key || ' has no ledger row taking ' || CAST(s.amount AS TEXT) || "
    "' from user ' || CAST(s.user_id AS TEXT) AS finding FROM room_stakes s "
    "LEFT JOIN points_ledger l ON l.idempotency_key = s.stake_key "
    "WHERE l.id IS NULL OR l.reason <> 'stake' OR l.delta <> -s.amount OR l.user_id <> s.user_id "
    "ORDER BY s.stake_key",
    // A stake taken that no room recorded: nothing would ever settle it.
    "SELECT 'ledger row ' || l.idempotency_key || ' takes a stake no room recorded' AS finding "
    "FROM points_ledger l LEFT JOIN room_stakes s ON s.stake_key = l.idempotency_key "
    "WHERE l.reason = 'stake' AND s.stake_key IS NULL ORDER BY l.idempotency_key",
    "SELECT 'stake ' || stake_key || ' is still open: neither played nor refunded' AS finding "
    "FROM room_stakes WHERE state = 'open' ORDER BY stake_key",
    "SELECT 'refunded stake ' || s.stake_key || ' has no refund of ' || CAST(s.amount AS TEXT) AS finding "
    "FROM room_stakes s LEFT JOIN points_ledger l ON l.idempotency_key = s.settled_key "
    "WHERE s.state = 'refunded' AND (l.id IS NULL OR l.reason <> 'refund' OR l.delta <> s.amount "
    "OR l.user_id <> s.user_id) ORDER BY s.stake_key",
    "SELECT 'played stake ' || s.stake_key || ' names ' || s.settled_key || ', which is not its prize' AS finding "
    "FROM room_stakes s LEFT JOIN points_ledger l ON l.idempotency_key = s.settled_key "
    "WHERE s.state = 'played' AND s.settled_key <> '' AND (l.id IS NULL OR l.reason <> 'prize' "
    "OR l.user_id <> s.user_id) ORDER BY s.stake_key",
    // "stake:R:U:E" is refunded under "refund:R:U:E".
    "SELECT 'stake ' || s.stake_key || ' was ' || s.state || ' and refunded as well' AS finding "
    "FROM room_stakes s JOIN points_ledger l ON l.idempotency_key = 'refund' || substr(s.stake_key, 6) "
    "WHERE s.state <> 'refunded' ORDER BY s.stake_key",
    "SELECT l.reason || ' ' || l.idempotency_key || ' settles ' || CAST(COUNT(s.stake_key) AS TEXT) || "
    "' stakes instead of one' AS finding FROM points_ledger l "
    "LEFT JOIN room_stakes s ON s.settled_key = l.idempotency_key WHERE l.reason IN ('refund', 'prize') "
    "GROUP BY l.reason, l.idempotency_key HAVING COUNT(s.stake_key) <> 1 ORDER BY l.idempotency_key",
};

// Built from scalar subqueries, so it gives exactly one row even when the tables are empty. The
// column names must stay in step with the list in audit_ledger, where open_stakes fills the field
// named open.
constexpr const char* kCounts =
    "SELECT (SELECT COUNT(*) FROM accounts) AS accounts, (SELECT COUNT(*) FROM points_ledger) AS ledger_rows, "
    "(SELECT COUNT(*) FROM room_stakes) AS stakes, "
    "(SELECT COUNT(*) FROM room_stakes WHERE state = 'played') AS played, "
    "(SELECT COUNT(*) FROM room_stakes WHERE state = 'refunded') AS refunded, "
    "(SELECT COUNT(*) FROM room_stakes WHERE state = 'open') AS open_stakes, "
    "(SELECT COUNT(*) FROM points_ledger WHERE reason = 'prize') AS prizes";

}  // namespace

// Gives totals only: whether the books balance has to be read from findings or clean(). Prizes are
// counted from ledger rows and the other settlement figures from room_stakes, so the two need not
// match.
std::string LedgerAuditReport::summary() const {
  return fmt::format("{} accounts, {} ledger rows; {} stakes: {} played, {} refunded, {} open; {} prizes paid",
                     accounts, ledger_rows, stakes, played, refunded, open, prizes);
}

// Works check by check, so one fault can show up under several. For example, if account 7 holds
// 900 points and its ledger rows add up to 1000, the first check returns "account 7 holds 900
// points but its ledger rows add up to 1000". The queries run one after another with no
// transaction opened here, so nothing may write to the storage meanwhile.
ludo::Result<LedgerAuditReport> audit_ledger(store::Database& db) {
  LedgerAuditReport report;
  for (const char* check : kChecks) {
    const auto rows = db.query(check);
    if (!rows) return rows.failure();
    for (const auto& row : *rows) {
      // Not const, so that the text can be moved into the report instead of copied.
      auto finding = row.text("finding");
      if (!finding) return finding.failure();
      report.findings.push_back(std::move(finding).value());
    }
  }
  const auto counts = db.query(kCounts);
  if (!counts) return counts.failure();
  // Pairs each column of kCounts with the report field it fills. The pointers lead into the local
  // report, which outlives the loop; a new total needs a field, a subquery and an entry here.
  const std::pair<const char*, std::int64_t*> columns[] = {
      {"accounts", &report.accounts}, {"ledger_rows", &report.ledger_rows}, {"stakes", &report.stakes},
      {"played", &report.played},     {"refunded", &report.refunded},       {"open_stakes", &report.open},
      {"prizes", &report.prizes}};
  for (const auto& [column, into] : columns) {
    // Taking front() without an emptiness check relies on kCounts always giving its one row.
    const auto value = counts->front().int64(column);
    if (!value) return value.failure();
    *into = *value;
  }
  return report;
}

}  // namespace socket_game
