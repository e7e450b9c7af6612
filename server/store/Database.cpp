#include "server/store/Database.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace store {

namespace {

// Enough for a handful of writers racing for one row, each loser waiting longer (up to 128 ms) at
// random; a body that always conflicts still gives up after a few seconds.
constexpr int kMaxAttempts = 50;
constexpr int kLongestWaitShift = 7;

std::string savepoint_name(int depth) { return fmt::format("ludo_savepoint_{}", depth); }

}  // namespace

Database::Database() : jitter_(std::random_device{}()) {}

ludo::Result<std::int64_t> Database::execute(std::string_view sql, const Params& params) {
  std::lock_guard lock(mutex_);
  if (failed_) return *failed_;
  return track(run_execute(sql, params));
}

ludo::Result<Rows> Database::query(std::string_view sql, const Params& params) {
  std::lock_guard lock(mutex_);
  if (failed_) return *failed_;
  return track(run_query(sql, params));
}

ludo::Result<Done> Database::execute_script(std::string_view sql) {
  std::lock_guard lock(mutex_);
  if (failed_) return *failed_;
  return track(run_script(sql));
}

ludo::Result<Done> Database::commit() {
  const auto committed = run_execute("COMMIT", {});
  if (!committed) return committed.failure();
  return Done{};
}

template <class T>
ludo::Result<T> Database::track(ludo::Result<T> outcome) {
  if (!outcome.ok() && in_transaction() && !failed_) failed_ = outcome.failure();
  return outcome;
}

ludo::Error Database::lost_race(std::string message) {
  race_lost_ = true;
  return ludo::error(ludo::ErrorKind::conflict, std::move(message));
}

ludo::Result<Done> Database::run_transaction(const Body& body) {
  std::lock_guard lock(mutex_);
  if (failed_) return *failed_;
  if (in_transaction()) return run_level(body);
  for (int attempt = 1;; ++attempt) {
    // A lost race aborts the whole transaction, whatever the body made of the failure, so the
    // attempt is void and may be run again.
    race_lost_ = false;
    auto outcome = run_level(body);
    if (outcome.ok() || !race_lost_ || attempt == kMaxAttempts) return outcome;
    // Random waits keep the losers of a conflict from colliding again in lockstep.
    const int ceiling = 1 << std::min(attempt, kLongestWaitShift);
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + static_cast<int>(jitter_() % static_cast<unsigned>(ceiling))));
  }
}

ludo::Result<Done> Database::run_level(const Body& body) {
  const bool outermost = !in_transaction();
  const std::string savepoint = savepoint_name(depth_);
  const auto begun = run_execute(outermost ? std::string(begin_statement()) : "SAVEPOINT " + savepoint, {});
  if (!begun) return begun.failure();
  ++depth_;
  ludo::Result<Done> outcome = ludo::error("");
  try {
    outcome = body();
  } catch (...) {
    undo(outermost, savepoint);
    throw;
  }
  if (outcome.ok() && failed_) outcome = *failed_;
  if (outcome.ok()) {
    outcome = finish(outermost, savepoint);
    if (outcome.ok()) {
      --depth_;
      return outcome;
    }
  }
  undo(outermost, savepoint);
  return outcome;
}

ludo::Result<Done> Database::finish(bool outermost, const std::string& savepoint) {
  if (outermost) return commit();
  const auto released = run_execute("RELEASE SAVEPOINT " + savepoint, {});
  if (!released) return released.failure();
  return Done{};
}

void Database::undo(bool outermost, const std::string& savepoint) {
  if (outermost) {
    // Whatever the ROLLBACK says, the transaction is over: the connection either rolled it back or
    // lost it with the connection.
    (void)run_execute("ROLLBACK", {});
    failed_.reset();
  } else {
    const auto undone = run_execute("ROLLBACK TO SAVEPOINT " + savepoint, {});
    if (undone) {
      (void)run_execute("RELEASE SAVEPOINT " + savepoint, {});
      failed_.reset();
    } else if (!failed_) {
      failed_ = undone.failure();
    }
  }
  --depth_;
}

}  // namespace store
