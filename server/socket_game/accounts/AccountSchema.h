#pragma once
// The accounts' tables: accounts, the points ledger, counted games, tournaments and withdrawal
// notices. Applied at start-up; every later change is a new step at the end of the list.

#include "common/Result.h"
#include "server/store/Database.h"

namespace socket_game {

// Applies the steps not applied yet.
ludo::Result<int> migrate_accounts(store::Database& db);

}  // namespace socket_game
