#pragma once
// The fixture every driver-independent case runs under: each case gets a fresh, empty database of
// the driver it is instantiated for (a new SQLite file, or a new PostgreSQL database on the test
// server that ctest starts). A missing PostgreSQL server fails the case; it is never skipped.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "common/Result.h"
#include "server/store/Database.h"

namespace store_test {

enum class Driver { sqlite, postgres };

// The base URL of the PostgreSQL test server, read from the file ctest names in
// LUDO_TEST_POSTGRES_URL_FILE; an error saying how to start it when there is none.
ludo::Result<std::string> postgres_server_url();

// The URL of a new, empty database for `driver`, named after `label` (SQLite: a fresh folder).
ludo::Result<std::string> fresh_database_url(Driver driver, std::string_view label);

// The label of the running test, usable in file and database names.
std::string current_test_label();

class StoreTest : public ::testing::TestWithParam<Driver> {
 protected:
  void SetUp() override;

  // Another connection to this case's database.
  std::unique_ptr<store::Database> open_again() const;

  // Runs a statement the case needs to succeed; a failure is reported with the statement.
  void exec(std::string_view sql, const store::Params& params = {});
  // The rows of a query the case needs to succeed (none after a reported failure).
  store::Rows rows(std::string_view sql, const store::Params& params = {});
  // The single integer a COUNT-like query answers, or -1 after a reported failure.
  std::int64_t number(std::string_view sql, const store::Params& params = {});

  std::string url_;
  std::unique_ptr<store::Database> db_;
};

// Test names end in the driver: ".../Sqlite" and ".../Postgres" (ctest gives the latter the server).
std::string driver_name(const ::testing::TestParamInfo<Driver>& info);

}  // namespace store_test

#define STORE_INSTANTIATE(suite)                                                                                  \
  INSTANTIATE_TEST_SUITE_P(Drivers, suite, ::testing::Values(store_test::Driver::sqlite, store_test::Driver::postgres), \
                           store_test::driver_name)
