// Constraint failures, transactions and concurrent writers behave the same on both drivers.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "StoreFixture.h"

namespace store_test {
namespace {

using ludo::ErrorKind;
using TransactionTest = StoreTest;

// Each failing statement runs three ways: alone, in a transaction that returns its error, and in
// one that drops it. All three must report the same error kind.
TEST_P(TransactionTest, UniqueViolationsAreToldApartFromOtherFailures) {
  exec("CREATE TABLE parent (id BIGINT PRIMARY KEY)");
  exec(
      "CREATE TABLE t (k TEXT PRIMARY KEY, u TEXT UNIQUE, n BIGINT NOT NULL, c BIGINT CHECK (c >= 0),"
      " p BIGINT REFERENCES parent (id))");
  exec("INSERT INTO parent (id) VALUES (1)");
  // This row satisfies every constraint and supplies the key and unique value that the conflict
  // cases collide with.
  exec("INSERT INTO t (k, u, n, c, p) VALUES ('key', 'unique', 1, 1, 1)");
  struct Case {
    std::string what;
    std::string sql;
    ErrorKind kind;
  };
  const std::vector<Case> cases = {
      {"primary key used again", "INSERT INTO t (k, n) VALUES ('key', 1)", ErrorKind::conflict},
      {"unique column used again", "INSERT INTO t (k, u, n) VALUES ('k2', 'unique', 1)", ErrorKind::conflict},
      {"update onto a used key", "UPDATE t SET k = 'key' WHERE k = 'key2'", ErrorKind::conflict},
      {"NOT NULL", "INSERT INTO t (k, n) VALUES ('k3', NULL)", ErrorKind::bad_input},
      {"CHECK", "INSERT INTO t (k, n, c) VALUES ('k4', 1, -1)", ErrorKind::bad_input},
      {"foreign key", "INSERT INTO t (k, n, p) VALUES ('k5', 1, 99)", ErrorKind::bad_input},
      {"no such table", "INSERT INTO nowhere (k) VALUES ('k6')", ErrorKind::refused},
  };
  // The update case needs this row: without 'key2' the UPDATE would match nothing and succeed
  // instead of clashing with 'key'.
  exec("INSERT INTO t (k, n) VALUES ('key2', 1)");
  for (const auto& c : cases) {
    const auto done = db_->execute(c.sql);
    ASSERT_FALSE(done.ok()) << c.what;
    EXPECT_EQ(done.error_kind(), c.kind) << c.what << ": " << done.error();
    // The kind survives a transaction around the statement, whether the body passes the error on
    // or ignores it.
    const auto passed = db_->transaction([&]() -> ludo::Result<int> {
      // failure() hands the statement's error on as the body's result, and the kind must come out
      // of transaction() unchanged.
      if (const auto again = db_->execute(c.sql); !again) return again.failure();
      return 0;
    });
    ASSERT_FALSE(passed.ok()) << c.what;
    EXPECT_EQ(passed.error_kind(), c.kind) << c.what << ": " << passed.error();
    // The body reports success here, yet the transaction must fail. PostgreSQL refuses further
    // work after a failed statement while SQLite would carry on, so this pins one behaviour for
    // both.
    const auto ignored = db_->transaction([&]() -> ludo::Result<int> {
      (void)db_->execute(c.sql);
      return 0;
    });
    ASSERT_FALSE(ignored.ok()) << c.what;
    EXPECT_EQ(ignored.error_kind(), c.kind) << c.what << ": " << ignored.error();
  }
  // Only the rows 'key' and 'key2' remain after 7 statements tried three times each.
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM t"), 2);
}

// Four endings of a transaction are tried on one table: success, a returned error, an exception
// and an ignored failure. Only the first may leave its row behind, which the list of keys near the
// end checks for all of them at once.
TEST_P(TransactionTest, CommitsOnlyWhenEveryStepSucceeded) {
  exec("CREATE TABLE t (k TEXT PRIMARY KEY)");
  exec("INSERT INTO t (k) VALUES ('taken')");
  auto& db = *db_;

  const auto committed = db.transaction([&]() -> ludo::Result<int> {
    if (const auto done = db.execute("INSERT INTO t (k) VALUES (?1)", {"kept"}); !done) return ludo::error(done.error());
    return 7;
  });
  ASSERT_TRUE(committed.ok()) << committed.error();
  EXPECT_EQ(*committed, 7);

  // The insert itself is valid, so only the body's returned error can cause the rollback. Message
  // and kind must both reach the caller as the body gave them.
  const auto refused = db.transaction([&]() -> ludo::Result<int> {
    (void)db.execute("INSERT INTO t (k) VALUES (?1)", {"refused"});
    return ludo::error(ErrorKind::not_found, "the body said no");
  });
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "the body said no");
  EXPECT_EQ(refused.error_kind(), ErrorKind::not_found);

  // The exception must pass through transaction() to the caller, and the row 'thrown' must still
  // be undone.
  EXPECT_THROW((void)db.transaction([&]() -> ludo::Result<int> {
                 (void)db.execute("INSERT INTO t (k) VALUES (?1)", {"thrown"});
                 throw std::runtime_error("bug in the body");
               }),
               std::runtime_error);

  // A body that ignores a failed statement must not commit the half it did before.
  const auto ignored = db.transaction([&]() -> ludo::Result<int> {
    (void)db.execute("INSERT INTO t (k) VALUES (?1)", {"half"});
    (void)db.execute("INSERT INTO t (k) VALUES (?1)", {"taken"});
    (void)db.execute("INSERT INTO t (k) VALUES (?1)", {"after"});
    return 1;
  });
  // The reported kind has to be that of the clash on 'taken', whatever happens to the later insert
  // of 'after'.
  ASSERT_FALSE(ignored.ok());
  EXPECT_EQ(ignored.error_kind(), ErrorKind::conflict) << ignored.error();

  const auto keys = rows("SELECT k FROM t ORDER BY k");
  std::vector<std::string> found;
  // An unreadable key becomes "?", which makes the comparison below fail instead of going
  // unnoticed.
  for (const auto& row : keys) found.push_back(row.text("k").value_or("?"));
  EXPECT_EQ(found, (std::vector<std::string>{"kept", "taken"}));
  // The connection is usable after every kind of rollback.
  exec("INSERT INTO t (k) VALUES ('later')");
}

// The idempotency-key pattern: an inner transaction whose key is already used is undone alone and
// the outer one carries on; an outer failure undoes the inner work too.
TEST_P(TransactionTest, NestedTransactionsAreSavepoints) {
  exec("CREATE TABLE ledger (idempotency_key TEXT PRIMARY KEY, amount BIGINT NOT NULL)");
  exec("CREATE TABLE log (line TEXT NOT NULL)");
  exec("INSERT INTO ledger (idempotency_key, amount) VALUES ('fee:7:room1', -10)");
  auto& db = *db_;
  // Called inside another transaction on the same db, this one nests. It returns the failure with
  // its kind, because the outer body decides by that kind whether to go on.
  const auto charge = [&](const std::string& key) {
    return db.transaction([&]() -> ludo::Result<bool> {
      if (const auto done = db.execute("INSERT INTO ledger (idempotency_key, amount) VALUES (?1, -10)", {key}); !done) {
        return done.failure();
      }
      return true;
    });
  };

  const auto outer = db.transaction([&]() -> ludo::Result<int> {
    (void)db.execute("INSERT INTO log (line) VALUES ('before')");
    const auto again = charge("fee:7:room1");
    // Only a conflict means the key was charged before; any other failure ends the outer
    // transaction.
    if (!again && again.error_kind() != ErrorKind::conflict) return again.failure();
    const auto fresh = charge("fee:8:room1");
    if (!fresh) return ludo::error(fresh.error());
    (void)db.execute("INSERT INTO log (line) VALUES ('after')");
    // The first key is taken, so again is a failure and the body returns 0. The ledger then holds
    // the old row and 'fee:8:room1', and the log holds both lines, so 2 and 2.
    return again.ok() ? 1 : 0;
  });
  ASSERT_TRUE(outer.ok()) << outer.error();
  EXPECT_EQ(*outer, 0);
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM ledger"), 2);
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM log"), 2);

  // The inner transaction succeeds before the outer one fails, so its row must not have been
  // committed on its own.
  const auto undone = db.transaction([&]() -> ludo::Result<int> {
    if (const auto fresh = charge("fee:9:room1"); !fresh) return ludo::error(fresh.error());
    return ludo::error("the outer step failed");
  });
  EXPECT_FALSE(undone.ok());
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM ledger WHERE idempotency_key = 'fee:9:room1'"), 0);
}

// A read-then-write in a transaction, raced by several threads, either over one shared Database or
// over one connection each: no increment may be lost.
TEST_P(TransactionTest, ConcurrentWritersLoseNoUpdates) {
  constexpr int kThreads = 4;
  constexpr int kIncrements = 25;
  exec("CREATE TABLE counter (id BIGINT PRIMARY KEY, n BIGINT NOT NULL)");
  for (const bool shared : {true, false}) {
    // Both rounds start from a single row with n = 0, so the second does not inherit the first
    // one's total.
    exec("DELETE FROM counter");
    exec("INSERT INTO counter (id, n) VALUES (1, 0)");
    std::vector<std::unique_ptr<store::Database>> own(kThreads);
    if (!shared) {
      for (auto& db : own) db = open_again();
    }
    // Each thread writes only its own element and the main thread reads them after the joins, so
    // no lock is needed.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // t is copied because the loop goes on changing it. Everything else is captured by reference
      // and outlives the threads, which are joined within the same round.
      threads.emplace_back([&, t] {
        store::Database& db = shared ? *db_ : *own[static_cast<std::size_t>(t)];
        for (int i = 0; i < kIncrements; ++i) {
          // Read and write must share one transaction. Otherwise two threads could both read 5 and
          // both write 6, and one increment would be gone.
          const auto done = db.transaction([&]() -> ludo::Result<std::int64_t> {
            const auto now = db.query("SELECT n FROM counter WHERE id = 1");
            if (!now || now->size() != 1) return ludo::error("the counter row is not there");
            const auto n = now->front().int64("n");
            if (!n) return ludo::error(n.error());
            return db.execute("UPDATE counter SET n = ?1 WHERE id = 1", {*n + 1});
          });
          // Nothing is retried here, so a transaction that gives up under contention fails the
          // test.
          if (!done) ++failures[static_cast<std::size_t>(t)];
        }
      });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[static_cast<std::size_t>(t)], 0) << "thread " << t;
    // 4 threads times 25 increments must give exactly 100.
    EXPECT_EQ(number("SELECT n FROM counter WHERE id = 1"), kThreads * kIncrements) << (shared ? "shared" : "one each");
  }
}

// TEST_P only defines the cases; this line is what gives each of them a run per driver.
STORE_INSTANTIATE(TransactionTest);

}  // namespace
}  // namespace store_test
