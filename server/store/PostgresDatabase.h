#pragma once
// The PostgreSQL driver over libpq. Statements go through PQexecParams with typed parameters
// (integers as int8, doubles as float8, text as text, blobs as binary bytea; NULL is left for the
// server to type from where it is used). Outermost transactions are SERIALIZABLE, so they behave like SQLite's single
// writer: a read-then-write that lost a race fails and is run again by Database::transaction
// instead of overwriting the winner.
// A connection found broken before a statement is reset once and the statement then sent. A
// connection that breaks while a statement runs is not replayed: the statement may or may not have
// been applied, so the error says so and the next call reconnects.

#include <memory>
#include <string>

#include "common/Result.h"
#include "server/store/Database.h"

struct pg_conn;
struct pg_result;

namespace store {

class PostgresDatabase final : public Database {
 public:
  // Connects with a libpq connection URL such as postgresql://user@127.0.0.1:5432/ludo. An error
  // (never echoing the URL, which may hold a password) when the server cannot be reached or
  // refuses the login.
  static ludo::Result<std::unique_ptr<PostgresDatabase>> connect(const std::string& url);
  ~PostgresDatabase() override;

 protected:
  ludo::Result<std::int64_t> run_execute(std::string_view sql, const Params& params) override;
  ludo::Result<Rows> run_query(std::string_view sql, const Params& params) override;
  ludo::Result<Done> run_script(std::string_view sql) override;
  std::string_view begin_statement() const override { return "BEGIN ISOLATION LEVEL SERIALIZABLE"; }
  ludo::Result<Done> commit() override;

 private:
  struct ClearResult {
    void operator()(pg_result* result) const;
  };
  using Answer = std::unique_ptr<pg_result, ClearResult>;

  explicit PostgresDatabase(pg_conn* connection);
  static void on_notice(void* self, const pg_result* notice);
  ludo::Result<Done> usable();
  ludo::Result<Answer> checked(pg_result* raw);
  ludo::Result<Answer> send(std::string_view sql, const Params& params);

  pg_conn* conn_;
  bool closing_ = false;  // the server said it is closing this connection
};

}  // namespace store
