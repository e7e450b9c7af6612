// Migrations apply once each, atomically, on both drivers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "server/store/Migrations.h"

namespace store_test {
namespace {

using store::Migration;
using store::Migrations;
using MigrationsTest = StoreTest;

const Migration kCreate{1, "create_players", "CREATE TABLE players (id BIGINT PRIMARY KEY, name TEXT NOT NULL)"};
const Migration kSeed{2, "seed_house", "INSERT INTO players (id, name) VALUES (1, 'house'); INSERT INTO players (id, name) VALUES (2, 'bot')"};
const Migration kIndex{3, "index_names", "CREATE INDEX players_name ON players (name)"};

TEST_P(MigrationsTest, EachAppliesOnceInOrder) {
  const auto first = Migrations({kCreate, kSeed}).apply(*db_);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(*first, 2);

  const auto again = Migrations({kCreate, kSeed}).apply(*db_);
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(*again, 0);
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM players"), 2);  // the seed did not run twice

  const auto extended = Migrations({kCreate, kSeed, kIndex}).apply(*open_again());
  ASSERT_TRUE(extended.ok()) << extended.error();
  EXPECT_EQ(*extended, 1);

  std::vector<std::string> recorded;
  for (const auto& row : rows("SELECT version, name FROM schema_migrations ORDER BY version")) {
    recorded.push_back(std::to_string(row.int64("version").value_or(0)) + " " + row.text("name").value_or("?"));
  }
  EXPECT_EQ(recorded, (std::vector<std::string>{"1 create_players", "2 seed_house", "3 index_names"}));
}

TEST_P(MigrationsTest, AFailingMigrationLeavesNothingBehind) {
  const Migration broken{2, "add_rooms", "CREATE TABLE rooms (id BIGINT PRIMARY KEY); INSERT INTO nowhere (id) VALUES (1)"};
  const auto failed = Migrations({kCreate, broken, kIndex}).apply(*db_);
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.error().find("migration 2 \"add_rooms\""), std::string::npos) << failed.error();

  EXPECT_FALSE(db_->query("SELECT COUNT(*) AS n FROM rooms").ok()) << "half of migration 2 stayed";
  EXPECT_EQ(number("SELECT MAX(version) AS v FROM schema_migrations"), 1);
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM players"), 0);

  const Migration fixed{2, "add_rooms", "CREATE TABLE rooms (id BIGINT PRIMARY KEY)"};
  const auto repaired = Migrations({kCreate, fixed, kIndex}).apply(*db_);
  ASSERT_TRUE(repaired.ok()) << repaired.error();
  EXPECT_EQ(*repaired, 2);
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM rooms"), 0);
}

TEST_P(MigrationsTest, RefusesABadListBeforeApplyingAnything) {
  ASSERT_TRUE(Migrations({kCreate}).apply(*db_).ok());
  const Migration rooms{5, "add_rooms", "CREATE TABLE rooms (id BIGINT PRIMARY KEY)"};
  struct Case {
    std::string what;
    std::vector<Migration> steps;
    std::string error_has;
  };
  const std::vector<Case> cases = {
      {"out of order", {rooms, {4, "x", "SELECT 1"}}, "4 follows 5"},
      {"repeated version", {kCreate, {1, "again", "SELECT 1"}, rooms}, "1 follows 1"},
      {"version zero", {{0, "zero", "SELECT 1"}, rooms}, "positive"},
      {"applied one renamed", {{1, "renamed", "SELECT 1"}, rooms}, "applied as \"create_players\""},
  };
  for (const auto& c : cases) {
    const auto refused = Migrations(c.steps).apply(*db_);
    ASSERT_FALSE(refused.ok()) << c.what;
    EXPECT_NE(refused.error().find(c.error_has), std::string::npos) << c.what << ": " << refused.error();
  }
  EXPECT_FALSE(db_->query("SELECT COUNT(*) AS n FROM rooms").ok()) << "a refused list applied a migration";
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM schema_migrations"), 1);
}

STORE_INSTANTIATE(MigrationsTest);

}  // namespace
}  // namespace store_test
