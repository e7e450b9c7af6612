// What belongs to one driver: opening SQLite files, choosing the driver by URL, and PostgreSQL's
// behaviour when its connection breaks.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "StoreFixture.h"
#include "common/Files.h"
#include "server/store/OpenDatabase.h"
#include "server/store/SqliteDatabase.h"

namespace store_test {
namespace {

std::filesystem::path scratch_folder() {
  const auto url = fresh_database_url(Driver::sqlite, current_test_label());
  return std::filesystem::path(url.value().substr(std::string_view("sqlite:").size())).parent_path();
}

TEST(SqliteDatabase, CreatesItsFolderAndRunsInWalModeWithFullSync) {
  const auto file = scratch_folder() / "nested" / "data" / "game.db";
  auto opened = store::open_database("sqlite:" + file.string());
  ASSERT_TRUE(opened.ok()) << opened.error();
  auto& db = *opened.value();
  ASSERT_TRUE(db.execute("CREATE TABLE t (x BIGINT)").ok());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
  const auto pragma = [&](const std::string& name) {
    const auto answer = db.query("PRAGMA " + name);
    return answer.ok() && answer->size() == 1 ? answer->front().value(0).value_or({}) : store::Value();
  };
  EXPECT_EQ(pragma("journal_mode"), store::Value("wal"));
  EXPECT_EQ(pragma("synchronous"), store::Value(2));  // FULL
  EXPECT_EQ(pragma("foreign_keys"), store::Value(1));
}

TEST(SqliteDatabase, RefusesFilesAndFoldersItCannotUse) {
  const auto folder = scratch_folder();
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(ludo::write_file_atomically(folder / "garbage.db", std::string(4096, 'g')));
  ASSERT_TRUE(ludo::write_file_atomically(folder / "plain-file", "x"));
  for (const auto& path : {folder / "garbage.db", folder / "plain-file" / "game.db", folder}) {
    const auto opened = store::open_database("sqlite:" + path.string());
    EXPECT_FALSE(opened.ok()) << path;
  }
}

// A writer that waits past its busy timeout for another connection's transaction may succeed later.
TEST(SqliteDatabase, AFileLockedPastTheBusyTimeoutIsUnavailable) {
  const auto file = scratch_folder() / "game.db";
  auto holder = store::SqliteDatabase::open(file);
  auto waiter = store::SqliteDatabase::open(file, std::chrono::milliseconds(20));
  ASSERT_TRUE(holder.ok() && waiter.ok());
  ASSERT_TRUE((*holder)->execute("CREATE TABLE t (x BIGINT)").ok());
  const auto held = (*holder)->transaction([&]() -> ludo::Result<int> {
    if (const auto mine = (*holder)->execute("INSERT INTO t (x) VALUES (1)"); !mine) return mine.failure();
    const auto theirs = (*waiter)->execute("INSERT INTO t (x) VALUES (2)");
    if (theirs) return ludo::error("the second writer was not kept waiting");
    EXPECT_EQ(theirs.error_kind(), ludo::ErrorKind::unavailable) << theirs.error();
    return 0;
  });
  ASSERT_TRUE(held.ok()) << held.error();
  EXPECT_TRUE((*waiter)->execute("INSERT INTO t (x) VALUES (2)").ok());
}

TEST(OpenDatabase, RefusesUnknownSchemesWithoutEchoingTheUrl) {
  const std::vector<std::string> urls = {"mysql://admin:hunter2@db/ludo", "", "sqlite:", "sqlite://", "./data/game.db",
                                         "SQLITE:./data/game.db", "postgresql:hunter2"};
  for (const auto& url : urls) {
    const auto opened = store::open_database(url);
    ASSERT_FALSE(opened.ok()) << url;
    EXPECT_EQ(opened.error().find("hunter2"), std::string::npos) << opened.error();
  }
}

TEST(OpenDatabase, UnreachablePostgresIsAConnectionError) {
  const auto opened = store::open_database("postgresql://ludo:hunter2@127.0.0.1:1/ludo?connect_timeout=5");
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error_kind(), ludo::ErrorKind::unavailable) << opened.error();
  EXPECT_EQ(opened.error().find("hunter2"), std::string::npos) << opened.error();
}

// Ends the server side of the connection whose backend is `pid` and waits until it is gone.
void drop_connection(store::Database& admin, std::int64_t pid) {
  // Integers bind as BIGINT; this function takes INTEGER.
  const auto ended = admin.query("SELECT pg_terminate_backend(CAST(?1 AS INTEGER)) AS done", {pid});
  ASSERT_TRUE(ended.ok()) << ended.error();
  for (int i = 0; i < 1000; ++i) {
    const auto left = admin.query("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE pid = ?1", {pid});
    ASSERT_TRUE(left.ok()) << left.error();
    if (left->front().int64("n").value_or(1) == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  FAIL() << "backend " << pid << " did not end";
}

std::int64_t backend_pid(store::Database& db) {
  const auto answer = db.query("SELECT pg_backend_pid() AS pid");
  return answer.ok() ? answer->front().int64("pid").value_or(-1) : -1;
}

class PostgresDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto url = fresh_database_url(Driver::postgres, current_test_label());
    ASSERT_TRUE(url.ok()) << url.error();
    for (auto* db : {&db_, &admin_}) {
      auto opened = store::open_database(*url);
      ASSERT_TRUE(opened.ok()) << opened.error();
      *db = std::move(opened).value();
    }
  }

  std::unique_ptr<store::Database> db_;
  std::unique_ptr<store::Database> admin_;
};

TEST_F(PostgresDatabase, ReconnectsWhenTheServerDroppedAnIdleConnection) {
  ASSERT_TRUE(db_->execute("CREATE TABLE t (x BIGINT)").ok());
  const auto before = backend_pid(*db_);
  ASSERT_GT(before, 0);
  drop_connection(*admin_, before);

  const auto written = db_->execute("INSERT INTO t (x) VALUES (1)");
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_NE(backend_pid(*db_), before);
  const auto seen = admin_->query("SELECT COUNT(*) AS n FROM t");
  ASSERT_TRUE(seen.ok()) << seen.error();
  EXPECT_EQ(seen->front().int64("n").value_or(0), 1);
}

// Reconnecting in the middle of a transaction would commit its second half alone.
TEST_F(PostgresDatabase, AConnectionLostInsideATransactionFailsItWhole) {
  ASSERT_TRUE(db_->execute("CREATE TABLE t (x BIGINT)").ok());
  auto& db = *db_;
  const auto outcome = db.transaction([&]() -> ludo::Result<int> {
    (void)db.execute("INSERT INTO t (x) VALUES (1)");
    drop_connection(*admin_, backend_pid(db));
    (void)db.execute("INSERT INTO t (x) VALUES (2)");
    return 0;
  });
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error_kind(), ludo::ErrorKind::unavailable) << outcome.error();

  const auto after = db.query("SELECT COUNT(*) AS n FROM t");
  ASSERT_TRUE(after.ok()) << after.error();
  EXPECT_EQ(after->front().int64("n").value_or(-1), 0);
}

}  // namespace
}  // namespace store_test
