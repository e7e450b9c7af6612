#pragma once
// The embedded driver: one SQLite file in WAL mode. Commits run with synchronous=FULL, so an
// acknowledged commit survives a killed process and also a power cut. Foreign keys are enforced.
// Outermost transactions start with BEGIN IMMEDIATE so that two connections to one file queue for
// the write lock (up to the busy timeout) instead of failing halfway through a transaction.

#include <chrono>
#include <filesystem>
#include <memory>

#include "common/Result.h"
#include "server/store/Database.h"

struct sqlite3;

namespace store {

class SqliteDatabase final : public Database {
 public:
  // Opens or creates the file, creating its folder. An error when the folder or file cannot be
  // made, the file is not a database, or WAL mode cannot be switched on.
  static ludo::Result<std::unique_ptr<SqliteDatabase>> open(const std::filesystem::path& file,
                                                            std::chrono::milliseconds busy_timeout = std::chrono::seconds(10));
  ~SqliteDatabase() override;

 protected:
  ludo::Result<std::int64_t> run_execute(std::string_view sql, const Params& params) override;
  ludo::Result<Rows> run_query(std::string_view sql, const Params& params) override;
  ludo::Result<Done> run_script(std::string_view sql) override;
  std::string_view begin_statement() const override { return "BEGIN IMMEDIATE"; }

 private:
  class Statement;

  explicit SqliteDatabase(sqlite3* connection);
  ludo::Error failure(int code) const;
  ludo::Result<std::unique_ptr<Statement>> prepare(std::string_view sql, const Params& params);
  ludo::Result<Rows> run(std::string_view sql, const Params& params, bool keep_rows);

  sqlite3* db_;
};

}  // namespace store
