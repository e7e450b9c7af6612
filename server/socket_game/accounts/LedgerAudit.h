#pragma once
// The check of the game server's books, run on its storage while it is stopped: every balance
// equals the sum of its ledger rows; every stake a room took has its ledger row and is settled
// once, by its room's result or by one refund; every refund and prize settles exactly one stake.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Result.h"
#include "server/store/Database.h"

namespace socket_game {

struct LedgerAuditReport {
  std::vector<std::string> findings;  // one line each; none when the books are right
  std::int64_t accounts = 0;
  std::int64_t ledger_rows = 0;
  std::int64_t stakes = 0;
  std::int64_t played = 0;
  std::int64_t refunded = 0;
  std::int64_t open = 0;
  std::int64_t prizes = 0;

  bool clean() const { return findings.empty(); }
  std::string summary() const;
};

// An error only when the storage cannot be read.
ludo::Result<LedgerAuditReport> audit_ledger(store::Database& db);

}  // namespace socket_game
