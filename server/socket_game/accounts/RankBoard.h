#pragma once
// The rank lists: players by the prizes they won at tables since the period began (the ledger's
// "prize" rows). Most points first; equal points go to the older account (lower id) first;
// players without a prize in the period are not listed.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Result.h"
#include "server/socket_game/accounts/RankPeriod.h"
#include "server/store/Database.h"

namespace socket_game {

struct RankEntry {
  std::string name;
  std::int64_t earned = 0;
  std::int64_t level = 0;
};

// At most `limit` entries for the period holding `now`.
ludo::Result<std::vector<RankEntry>> rank_list(store::Database& db, RankPeriod period, std::int64_t now,
                                               std::int64_t limit);

}  // namespace socket_game
