#pragma once
// The backend's tables, as versioned migrations (versions 2000 to 2999 are the backend's, so it
// can share one PostgreSQL database with the other servers; its tables are named backend_*).

#include "common/Result.h"
#include "server/store/Database.h"

namespace backend {

// Applies the migrations not yet applied; how many ran, or why not.
ludo::Result<int> migrate_backend(store::Database& db);

}  // namespace backend
