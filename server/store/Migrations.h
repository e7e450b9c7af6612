#pragma once
// Schema changes a server hands over as an ordered list. Each is applied once, inside a
// transaction together with its row in schema_migrations, so a failing migration leaves nothing
// behind and a second run applies nothing new.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Result.h"
#include "server/store/Database.h"

namespace store {

struct Migration {
  std::int64_t version;  // positive, strictly increasing through the list
  std::string name;      // recorded with the version; must not change once applied
  std::string sql;       // one or more ;-separated statements of the portable subset, no placeholders
};

class Migrations {
 public:
  explicit Migrations(std::vector<Migration> steps);

  // Applies, in order, every migration not yet recorded and returns how many ran. Before touching
  // anything it fails when versions are not positive and strictly increasing, or when a recorded
  // version carries another name. A failing migration is rolled back whole and stops the run with
  // an error naming it; the ones before it stay applied.
  ludo::Result<int> apply(Database& db) const;

 private:
  ludo::Result<Done> check(Database& db) const;

  std::vector<Migration> steps_;
};

}  // namespace store
