/*
 * Runs the store's statements on one SQLite connection and turns results into Rows, change counts
 * or classified errors. Opening creates the folder, takes the handle and sets the connection up
 * before anyone else can use it. Single statements go through prepare, which rewrites, compiles
 * and binds them, and then through run, which steps them to the end. Scripts go to sqlite3_exec
 * instead, as they may hold several statements and take no parameters. Errors are classified from
 * SQLite's result codes, with extended codes switched on during opening.
 */
#include "server/store/SqliteDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>
#include <utility>
#include <vector>

#include "server/store/Placeholders.h"

namespace store {

namespace {

// An extended code carries its primary code in the low byte. A unique violation, 2067, is caught
// by the first switch; other constraint codes reduce to 19, SQLITE_CONSTRAINT, in the second.
// Plain primary codes pass through the mask unchanged.
ludo::ErrorKind kind_of(int extended_code) {
  switch (extended_code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return ludo::ErrorKind::conflict;
    default:
      break;
  }
  switch (extended_code & 0xff) {
    case SQLITE_CONSTRAINT: return ludo::ErrorKind::bad_input;
    // Another connection held the file past the busy timeout.
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ludo::ErrorKind::unavailable;
    default: return ludo::ErrorKind::refused;
  }
}

// SQLite owns the text and blob memory only until the next step or finalize, so both are copied.
// The size is asked for after the pointer, since fetching the text may convert the value and
// change its length.
Value column_value(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      if (text == nullptr) return Value(std::string());
      // Building the string from its byte count keeps any NUL bytes stored in the text.
      return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
      return Value(bytes == nullptr ? Blob{} : Blob(bytes, bytes + size));
    }
    default: return Value();
  }
}

int bind(sqlite3_stmt* stmt, int at, const Value& value) {
  switch (value.kind()) {
    case Value::Kind::null: return sqlite3_bind_null(stmt, at);
    case Value::Kind::integer: return sqlite3_bind_int64(stmt, at, value.as_int64().value());
    case Value::Kind::real: return sqlite3_bind_double(stmt, at, value.as_double().value());
    case Value::Kind::text: {
      const auto text = value.as_text().value();
      // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local string is gone before the
      // statement runs.
      return sqlite3_bind_text64(stmt, at, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case Value::Kind::blob: {
      const auto bytes = value.as_blob().value();
      // A zero-length blob with no data pointer would bind as NULL.
      if (bytes.empty()) return sqlite3_bind_zeroblob(stmt, at, 0);
      return sqlite3_bind_blob64(stmt, at, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
  }
  return SQLITE_MISUSE;
}

}  // namespace

// A prepared statement, finalized when it goes out of scope so no read stays open on the file.
class SqliteDatabase::Statement {
 public:
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  // Finalizing a null pointer does nothing, which prepare relies on when no second statement
  // follows the first.
  ~Statement() { sqlite3_finalize(stmt_); }
  // Two copies would finalize the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

ludo::Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::open(const std::filesystem::path& file,
                                                                    std::chrono::milliseconds busy_timeout) {
  if (file.empty()) return ludo::error(ludo::ErrorKind::bad_input, "no SQLite file named");
  std::error_code ec;
  // A bare file name has no parent and needs no folder. A folder that already exists is not an
  // error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    return ludo::error(ludo::ErrorKind::unavailable,
                       fmt::format("cannot create the folder of {}: {}", file.string(), ec.message()));
  }

  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The wrapper owns the handle from here on, even when opening failed, so it is always closed.
  std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(connection));
  if (opened != SQLITE_OK) {
    return ludo::error(kind_of(opened), fmt::format("cannot open SQLite file {}: {}", file.string(), sqlite3_errstr(opened)));
  }
  // Without extended codes a unique violation would arrive as plain SQLITE_CONSTRAINT, and kind_of
  // would call it bad input instead of a conflict.
  sqlite3_extended_result_codes(connection, 1);
  sqlite3_busy_timeout(connection, static_cast<int>(busy_timeout.count()));

  const auto journal = db->run_query("PRAGMA journal_mode=WAL", {});
  if (!journal) {
    return ludo::error(journal.error_kind(), fmt::format("cannot open SQLite file {}: {}", file.string(), journal.error()));
  }
  if (journal->empty() || journal->front().text(0).value_or("") != "wal") {
    return ludo::error(fmt::format("SQLite file {} cannot use WAL mode", file.string()));
  }
  // Both settings belong to the connection and not to the file, so they are made at every open.
  // SQLite ignores a change to foreign_keys inside a transaction, and none is open yet.
  for (const char* pragma : {"PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
    if (const auto set = db->run_execute(pragma, {}); !set) return set.failure();
  }
  return db;
}

SqliteDatabase::SqliteDatabase(sqlite3* connection) : db_(connection) {}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

// Must be called before the connection is used again, because sqlite3_errmsg describes its most
// recent call.
ludo::Error SqliteDatabase::failure(int code) const { return ludo::error(kind_of(code), sqlite3_errmsg(db_)); }

// Returns a statement that is compiled, fully bound and ready to step. Any early return after
// compiling finalizes it through its Statement owner.
ludo::Result<std::unique_ptr<SqliteDatabase::Statement>> SqliteDatabase::prepare(std::string_view sql, const Params& params) {
  const auto text = Placeholders::rewrite(sql, params, Placeholders::Style::question);
  if (!text) return text.failure();

  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  const auto& whole = text.value();
  if (const int rc = sqlite3_prepare_v2(db_, whole.data(), static_cast<int>(whole.size()), &raw, &tail); rc != SQLITE_OK) {
    return failure(rc);
  }
  auto stmt = std::make_unique<Statement>(raw);
  // SQLite reports success with a null statement for text holding only spaces or comments.
  if (raw == nullptr) return ludo::error(ludo::ErrorKind::bad_input, "the statement is empty");

  // Anything after the first statement would be silently ignored: refuse it instead.
  sqlite3_stmt* rest = nullptr;
  const auto rest_size = static_cast<int>(whole.data() + whole.size() - tail);
  // Compiling the remainder tells harmless leftovers from a second statement: after "SELECT 1; --
  // done" it yields null and passes, after "SELECT 1; SELECT 2" it yields a statement and is
  // refused.
  const int rc = sqlite3_prepare_v2(db_, tail, rest_size, &rest, nullptr);
  const Statement rest_owner(rest);
  if (rc != SQLITE_OK || rest != nullptr) {
    return ludo::error(ludo::ErrorKind::bad_input, "one statement per call; use execute_script for several");
  }
  // rewrite has made sure that exactly ?1 to ?n are used, so a higher count means another
  // placeholder form. "SELECT ?1, :x" with one parameter counts 2 and is refused, where :x would
  // otherwise stay NULL.
  if (sqlite3_bind_parameter_count(raw) != static_cast<int>(params.size())) {
    return ludo::error(ludo::ErrorKind::bad_input, "placeholders other than ?1, ?2, ... are not accepted");
  }

  for (std::size_t i = 0; i < params.size(); ++i) {
    if (const int bound = bind(raw, static_cast<int>(i + 1), params[i]); bound != SQLITE_OK) return failure(bound);
  }
  return stmt;
}

// Steps the statement to the end even when rows are not wanted, since stopping early could leave
// its work undone. Rows already collected are dropped if a later step fails.
ludo::Result<Rows> SqliteDatabase::run(std::string_view sql, const Params& params, bool keep_rows) {
  auto prepared = prepare(sql, params);
  if (!prepared) return prepared.failure();
  sqlite3_stmt* stmt = prepared.value()->get();

  const int count = sqlite3_column_count(stmt);
  auto columns = std::make_shared<std::vector<std::string>>();
  for (int i = 0; i < count; ++i) columns->emplace_back(sqlite3_column_name(stmt, i));
  Rows rows;
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    // The error is built while the statement still exists; it is finalized only as the function
    // returns.
    if (rc != SQLITE_ROW) return failure(rc);
    if (!keep_rows) continue;
    std::vector<Value> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) values.push_back(column_value(stmt, i));
    rows.emplace_back(columns, std::move(values));
  }
  return rows;
}

ludo::Result<std::int64_t> SqliteDatabase::run_execute(std::string_view sql, const Params& params) {
  // sqlite3_changes keeps the count of the last INSERT/UPDATE/DELETE, so a statement that changed
  // nothing is recognised by the total not moving.
  const auto before = sqlite3_total_changes64(db_);
  const auto ran = run(sql, params, false);
  if (!ran) return ran.failure();
  // Suppose an UPDATE of three rows moves the total from 10 to 13: the result is 3. A CREATE TABLE
  // after it leaves the total at 13 and gives 0, although sqlite3_changes64 would still say 3.
  return sqlite3_total_changes64(db_) == before ? 0 : static_cast<std::int64_t>(sqlite3_changes64(db_));
}

ludo::Result<Rows> SqliteDatabase::run_query(std::string_view sql, const Params& params) { return run(sql, params, true); }

// sqlite3_exec runs the statements in order and stops at the first failure. Those before it stay
// applied unless a surrounding transaction is rolled back.
ludo::Result<Done> SqliteDatabase::run_script(std::string_view sql) {
  const auto text = Placeholders::rewrite(sql, {}, Placeholders::Style::question);
  if (!text) return text.failure();
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, text->c_str(), nullptr, nullptr, &message);
  // The message is copied first because SQLite allocated it and it is freed on the next line.
  const std::string why = message != nullptr ? message : "";
  sqlite3_free(message);
  if (rc != SQLITE_OK) return ludo::error(kind_of(sqlite3_extended_errcode(db_)), why.empty() ? sqlite3_errstr(rc) : why);
  return Done{};
}

}  // namespace store
