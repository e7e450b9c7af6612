/*
 * Opens the storage the settings name, brings its account schema up to date and audits the ledger,
 * leaving at the first step that fails. Findings and the closing summary go to standard output,
 * while failed steps are reported on standard error.
 */
#include "server/cli/LedgerAuditCommand.h"

#include <fmt/format.h>

#include <cstdio>

#include "server/socket_game/accounts/AccountSchema.h"
#include "server/socket_game/accounts/LedgerAudit.h"
#include "server/store/OpenDatabase.h"

namespace ludo_server {

int run_ledger_audit(const socket_game::GameSettings& settings) {
  const auto url = settings.storage_url();
  // Returns the exit status, so that a failed step can report and leave in one statement.
  const auto fail = [&](const std::string& why) {
    fmt::print(stderr, "ludo-server game --audit: storage {}: {}\n", url, why);
    return 1;
  };
  auto db = store::open_database(url);
  if (!db) return fail(db.error());
  // The same schema the server runs on, so that a database of an older version reads too.
  if (const auto migrated = socket_game::migrate_accounts(**db); !migrated) return fail(migrated.error());
  const auto report = socket_game::audit_ledger(**db);
  if (!report) return fail(report.error());
  for (const auto& finding : report->findings) fmt::print("{}\n", finding);
  // The report's own verdict, not the number of lines printed, decides the exit status.
  if (!report->clean()) {
    fmt::print("audit: {} faults; {}\n", report->findings.size(), report->summary());
    return 1;
  }
  fmt::print("audit: clean; {}\n", report->summary());
  return 0;
}

}  // namespace ludo_server
