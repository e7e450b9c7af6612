/*
 * Brings a database schema up to date by running numbered steps in order and recording each in
 * schema_migrations. apply first has check compare the list with the records, then gives each
 * missing step its own transaction. A failure therefore leaves earlier steps committed, and a
 * later apply resumes at the failed one.
 */
#include "server/store/Migrations.h"

#include <fmt/format.h>

#include <chrono>
#include <utility>

namespace store {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations ("
    " version BIGINT PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " applied_at BIGINT NOT NULL)";

std::int64_t unix_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

Migrations::Migrations(std::vector<Migration> steps) : steps_(std::move(steps)) {}

ludo::Result<Done> Migrations::check(Database& db) const {
  // Starting from 0 makes 1 the lowest valid version. Versions 1, 3, 3 fail at the second 3, while
  // gaps are fine.
  std::int64_t previous = 0;
  for (const auto& step : steps_) {
    if (step.version <= previous) {
      return ludo::error(fmt::format("migration versions must be positive and increasing; {} follows {}", step.version, previous));
    }
    previous = step.version;
  }
  if (const auto made = db.execute(kCreateTable); !made) return made.failure();
  const auto recorded = db.query("SELECT version, name FROM schema_migrations");
  if (!recorded) return recorded.failure();
  for (const auto& row : *recorded) {
    const auto version = row.int64("version");
    const auto name = row.text("name");
    if (!version || !name) return ludo::error("schema_migrations holds a malformed row");
    // Only names of versions present in both places are compared; a recorded version that steps_
    // lacks is accepted.
    for (const auto& step : steps_) {
      if (step.version == *version && step.name != *name) {
        return ludo::error(fmt::format("migration {} was applied as \"{}\" but is now named \"{}\"", step.version, *name, step.name));
      }
    }
  }
  return Done{};
}

ludo::Result<int> Migrations::apply(Database& db) const {
  if (const auto checked = check(db); !checked) return checked.failure();
  int applied = 0;
  for (const auto& step : steps_) {
    // Looking for the record inside the transaction keeps two servers starting at once from both
    // applying the same step.
    const auto ran = db.transaction([&]() -> ludo::Result<bool> {
      const auto found = db.query("SELECT version FROM schema_migrations WHERE version = ?1", {step.version});
      if (!found) return found.failure();
      if (!found->empty()) return false;
      // The script and its record share the transaction, so neither is kept without the other.
      if (const auto done = db.execute_script(step.sql); !done) return done.failure();
      const auto recorded = db.execute("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?1, ?2, ?3)",
                                       {step.version, step.name, unix_seconds()});
      if (!recorded) return recorded.failure();
      return true;
    });
    if (!ran) {
      return ludo::error(ran.error_kind(), fmt::format("migration {} \"{}\" failed: {}", step.version, step.name, ran.error()));
    }
    // Counted outside the body, because transaction may run the body again after a lost race.
    if (*ran) ++applied;
  }
  return applied;
}

}  // namespace store
