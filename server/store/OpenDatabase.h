#pragma once
// Picks the driver from the storage setting, a connection URL:
//   sqlite:./data/game.db          a SQLite file (folder created as needed)
//   postgresql://user@host:5432/db a PostgreSQL server (postgres:// is accepted too)

#include <memory>
#include <string_view>

#include "common/Result.h"
#include "server/store/Database.h"

namespace store {

// The opened database; an error for an unknown scheme, an empty SQLite path, or when the driver
// cannot open or reach it.
ludo::Result<std::unique_ptr<Database>> open_database(std::string_view url);

}  // namespace store
