/*
 * Gives each store test case a database of its own and small helpers that turn store errors into
 * test failures. SetUp builds a label from the running test, derives a database name from it,
 * wipes what an earlier run left under that name, and opens a connection kept in db_. The URL
 * stays in url_, so open_again can add connections to the same database. The helpers exec, rows
 * and number go through db_, so they work only once SetUp has succeeded.
 */
#include "StoreFixture.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "common/Files.h"
#include "server/store/OpenDatabase.h"

namespace store_test {

namespace {

std::filesystem::path scratch_root() {
  const char* tmp = std::getenv("LUDO_TEST_TMP");
  return tmp != nullptr ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path() / "ludo-store-tests";
}

// PostgreSQL folds names to 63 bytes; a long label keeps a hash so names stay apart.
std::string database_name(std::string_view label) {
  // Characters other than letters and digits become '_' and letters turn lower case. Beyond 48
  // characters the name is cut to 40 plus '_' and at most 8 hex digits, so 49 at most. The hash is
  // taken over the original label, so it still tells apart labels that share their first 40
  // characters.
  std::string name = "t_";
  for (const char c : label) name.push_back(std::isalnum(static_cast<unsigned char>(c)) != 0 ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '_');
  if (name.size() > 48) name = fmt::format("{}_{:x}", name.substr(0, 40), std::hash<std::string_view>{}(label) & 0xffffffffu);
  return name;
}

}  // namespace

ludo::Result<std::string> postgres_server_url() {
  const char* file = std::getenv("LUDO_TEST_POSTGRES_URL_FILE");
  if (file == nullptr) {
    return ludo::error("LUDO_TEST_POSTGRES_URL_FILE is not set: run the PostgreSQL cases through ctest, which starts the server");
  }
  auto text = ludo::read_file(file);
  if (!text) return ludo::error(fmt::format("no PostgreSQL test server: {} is missing (did store_postgres_start fail?)", file));
  while (!text->empty() && std::isspace(static_cast<unsigned char>(text->back())) != 0) text->pop_back();
  return *text;
}

ludo::Result<std::string> fresh_database_url(Driver driver, std::string_view label) {
  if (driver == Driver::sqlite) {
    const auto folder = scratch_root() / database_name(label);
    // Errors from the removal are ignored here, and the folder is not created again; the caller
    // only gets a path inside it.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return "sqlite:" + (folder / "store.db").string();
  }
  const auto server = postgres_server_url();
  if (!server) return server;
  // The admin connection uses the server URL's own database, since PostgreSQL cannot drop the
  // database a session is connected to.
  auto admin = store::open_database(*server);
  if (!admin) return ludo::error(admin.error());
  const auto name = database_name(label);
  // Database names cannot be bound; this one is built from the test's own label above.
  for (const auto& sql : {fmt::format("DROP DATABASE IF EXISTS \"{}\" WITH (FORCE)", name), fmt::format("CREATE DATABASE \"{}\"", name)}) {
    // One statement per call: PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a
    // transaction block.
    if (const auto done = admin.value()->execute(sql); !done) return ludo::error(done.error());
  }
  // Keeps the server URL through its last '/' and replaces what follows with the new name.
  return server->substr(0, server->rfind('/') + 1) + name;
}

std::string current_test_label() {
  // GoogleTest returns null here when no test is running, so call this only from SetUp or a test
  // body.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return fmt::format("{}_{}", info->test_suite_name(), info->name());
}

std::string driver_name(const ::testing::TestParamInfo<Driver>& info) {
  return info.param == Driver::sqlite ? "Sqlite" : "Postgres";
}

void StoreTest::SetUp() {
  const auto url = fresh_database_url(GetParam(), current_test_label());
  // A fatal failure in SetUp makes GoogleTest skip the test body, so bodies may use db_ without a
  // null check.
  ASSERT_TRUE(url.ok()) << url.error();
  url_ = *url;
  db_ = open_again();
  ASSERT_NE(db_, nullptr);
}

std::unique_ptr<store::Database> StoreTest::open_again() const {
  auto opened = store::open_database(url_);
  if (!opened) {
    ADD_FAILURE() << "cannot open " << url_ << ": " << opened.error();
    return nullptr;
  }
  return std::move(opened).value();
}

void StoreTest::exec(std::string_view sql, const store::Params& params) {
  const auto done = db_->execute(sql, params);
  EXPECT_TRUE(done.ok()) << sql << ": " << done.error();
}

store::Rows StoreTest::rows(std::string_view sql, const store::Params& params) {
  auto answer = db_->query(sql, params);
  if (!answer) {
    ADD_FAILURE() << sql << ": " << answer.error();
    return {};
  }
  return std::move(answer).value();
}

std::int64_t StoreTest::number(std::string_view sql, const store::Params& params) {
  const auto answer = rows(sql, params);
  // Exactly one row is required; the value is then read by position, so the column's name does not
  // matter.
  if (answer.size() != 1) {
    ADD_FAILURE() << sql << ": " << answer.size() << " rows";
    return -1;
  }
  const auto value = answer.front().int64(0);
  if (!value) {
    ADD_FAILURE() << sql << ": " << value.error();
    return -1;
  }
  return *value;
}

}  // namespace store_test
