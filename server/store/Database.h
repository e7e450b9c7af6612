#pragma once
// The storage interface of the servers. Servers write SQL once, in the portable subset below, and
// run it on either driver: SqliteDatabase (the embedded default) or PostgresDatabase.
//
// Placeholders: numbered ?1, ?2, ... only; every given parameter must be used. Values are always
// bound, never spliced into the text.
//
// Portable SQL subset (what both SQLite 3.40 and PostgreSQL 15 accept with the same meaning):
// - Types: BIGINT for integers (ids, money in minor units, times as Unix seconds or ms; PostgreSQL's
//   INTEGER is 32-bit), DOUBLE PRECISION for doubles (REAL is 32-bit on PostgreSQL), TEXT, BYTEA for
//   blobs. Flags are BIGINT 0/1, not BOOLEAN. No AUTOINCREMENT/SERIAL: the server chooses keys.
// - Constraints: PRIMARY KEY, UNIQUE, NOT NULL, CHECK, REFERENCES (foreign keys are on in both),
//   DEFAULT with a constant. CREATE TABLE/INDEX IF NOT EXISTS, DROP ... IF EXISTS.
// - Statements: INSERT ... ON CONFLICT (cols) DO NOTHING / DO UPDATE SET col = excluded.col,
//   ... RETURNING cols, UPDATE/DELETE with WHERE, SELECT with JOIN, GROUP BY, ORDER BY, LIMIT ?n
//   OFFSET ?n, COALESCE, || for text, CAST(x AS BIGINT). Name every computed column (AS name).
// - Parameters: integers bind as BIGINT, so a PostgreSQL function that takes INTEGER (substr, left)
//   needs CAST(?n AS INTEGER).
// - Avoid: dialect functions (now(), datetime(), random()), LIKE on mixed case (SQLite ignores ASCII
//   case), ordering by text beyond byte order, E'' and $$ strings, :: casts, ? inside identifiers.
// - Reading back: BIGINT, INTEGER, SMALLINT and BOOLEAN read as integers; DOUBLE PRECISION and REAL
//   as doubles; NUMERIC (what SUM over BIGINT gives on PostgreSQL) as an integer when it is whole,
//   else as a double; BYTEA as a blob; everything else as text.
//
// Threads: each Database owns one connection behind a recursive mutex, so one object may be shared
// by several threads. A transaction holds the mutex from BEGIN to COMMIT: statements from the
// transaction's own thread join it, other threads wait.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/Result.h"
#include "server/store/Row.h"
#include "server/store/Value.h"

namespace store {

// The value of a step that succeeded without producing anything.
struct Done {};

class Database {
 public:
  virtual ~Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs one statement with bound parameters; the number of rows it inserted, updated or deleted
  // (0 for DDL and SELECT). An error when the statement fails, of the kind callers act on: a
  // unique key already used is a conflict, another broken constraint (NOT NULL, CHECK, a foreign
  // key) bad input, a lost connection or a file locked past the busy timeout unavailable.
  ludo::Result<std::int64_t> execute(std::string_view sql, const Params& params = {});

  // Runs one statement (SELECT, or a change with RETURNING) and returns its rows.
  ludo::Result<Rows> query(std::string_view sql, const Params& params = {});

  // Runs several ;-separated statements without parameters (schemas, migrations). Outside a
  // transaction, whether the statements before a failing one stay applied differs by driver; run it
  // inside one (as Migrations does) to make it all or nothing.
  ludo::Result<Done> execute_script(std::string_view sql);

  // Runs `body` (returning a ludo::Result) inside a transaction: commits when it returns ok, rolls
  // back when it returns an error or throws (the exception is rethrown), and also when any statement
  // inside failed even if `body` went on: a transaction never commits half its work.
  // Nested calls become savepoints: an inner failure undoes only the inner part and the outer may
  // continue. When a statement loses a race with another connection's transaction, the outermost
  // transaction is rolled back and `body` runs again, a few times at most, so `body` must not have
  // effects outside the database; a race still lost then is a conflict. Returns `body`'s result,
  // or the error that stopped the commit.
  template <class F>
  auto transaction(F&& body) -> std::invoke_result_t<F&>;

 protected:
  Database();

  // The driver's statement runners, called with the mutex held.
  virtual ludo::Result<std::int64_t> run_execute(std::string_view sql, const Params& params) = 0;
  virtual ludo::Result<Rows> run_query(std::string_view sql, const Params& params) = 0;
  virtual ludo::Result<Done> run_script(std::string_view sql) = 0;
  // The statement that opens an outermost transaction.
  virtual std::string_view begin_statement() const = 0;
  // Commits the outermost transaction.
  virtual ludo::Result<Done> commit();

  // True from BEGIN until the outermost COMMIT or ROLLBACK has run; drivers never reconnect then.
  bool in_transaction() const { return depth_ > 0; }

  // The error of a statement that lost a race with another connection's transaction (a
  // serialization failure or a deadlock): a conflict, and the transaction is run again.
  ludo::Error lost_race(std::string message);

 private:
  using Body = std::function<ludo::Result<Done>()>;

  ludo::Result<Done> run_transaction(const Body& body);
  ludo::Result<Done> run_level(const Body& body);
  ludo::Result<Done> finish(bool outermost, const std::string& savepoint);
  void undo(bool outermost, const std::string& savepoint);
  template <class T>
  ludo::Result<T> track(ludo::Result<T> outcome);

  std::recursive_mutex mutex_;
  int depth_ = 0;
  std::optional<ludo::Error> failed_;  // first failure inside the open transaction
  bool race_lost_ = false;              // a statement of the running transaction lost a race
  std::minstd_rand jitter_;             // spreads out retries of conflicting transactions
};

template <class F>
auto Database::transaction(F&& body) -> std::invoke_result_t<F&> {
  using Answer = std::invoke_result_t<F&>;
  std::optional<Answer> answer;
  const auto status = run_transaction([&]() -> ludo::Result<Done> {
    answer.emplace(body());
    if (!answer->ok()) return answer->failure();
    return Done{};
  });
  if (status.ok()) return std::move(*answer);
  if (answer && !answer->ok()) return std::move(*answer);
  return status.failure();
}

}  // namespace store
