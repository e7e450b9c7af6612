/*
 * Runs the store's statements on one libpq connection and turns the answers into Rows, change
 * counts or classified errors. Queries, executes and COMMIT go through send, which rewrites
 * placeholders, makes sure the connection is up, binds the parameters and passes the raw result to
 * checked. Scripts take the same steps without parameters. The connection and its closing_ flag
 * are the shared state: on_notice sets the flag while libpq parses input, and usable acts on it
 * before the next statement goes out.
 */
#include "server/store/PostgresDatabase.h"

#include <fmt/format.h>
#include <libpq-fe.h>
#include <poll.h>

#include <array>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "server/store/Placeholders.h"

namespace store {

namespace {

// Type ids from the server's catalogue (pg_type.oid); stable across versions.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26;
constexpr Oid kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

// libpq messages end in newlines and indent their hints with tabs; one line reads better in a log.
std::string one_line(const char* text) {
  // Each run of spaces, tabs and newlines becomes one space, and none is kept at either end. A
  // null text gives an empty string.
  std::string out;
  for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
    const bool space = *c == '\n' || *c == '\t' || *c == ' ';
    if (space && (out.empty() || out.back() == ' ')) continue;
    out.push_back(space ? ' ' : *c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A serialization failure or a deadlock: another connection's transaction won.
bool lost_a_race(std::string_view sqlstate) { return sqlstate == "40001" || sqlstate == "40P01"; }

// The unique violation 23505 must be tested before its class: it is a conflict, while other class
// 23 codes, such as the foreign key violation 23503, are bad input. Class 08 covers connection
// trouble. An empty or other state, such as the syntax error 42601, counts as refused.
ludo::ErrorKind kind_of(std::string_view sqlstate) {
  if (sqlstate == "23505") return ludo::ErrorKind::conflict;
  if (sqlstate.starts_with("23")) return ludo::ErrorKind::bad_input;
  if (sqlstate.starts_with("08")) return ludo::ErrorKind::unavailable;
  return ludo::ErrorKind::refused;
}

// A zero timeout makes poll answer at once, so checking an idle connection never waits. libpq
// reports a missing socket as a negative number, hence the test.
bool readable(int socket) {
  pollfd ready{socket, POLLIN, 0};
  return socket >= 0 && poll(&ready, 1, 0) > 0;
}

// Succeeds only when the whole text is the number: "12" parses, while "12.5" as an integer, an
// empty text or a value too large for the type give nullopt.
template <class Number>
std::optional<Number> parse(std::string_view text) {
  Number number{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Expects results in text format, as send and PQexec deliver them. The column type decides the
// conversion, and a value left unset by a failed conversion becomes an error naming the column.
ludo::Result<Value> field(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column) != 0) return Value();
  const std::string_view text(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
  std::optional<Value> value;
  switch (PQftype(result, column)) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      if (const auto number = parse<std::int64_t>(text)) value = Value(*number);
      break;
    case kBool: value = Value(text == "t" ? 1 : 0); break;
    case kFloat4:
    case kFloat8:
      if (const auto number = parse<double>(text)) value = Value(*number);
      break;
    // "42" becomes an integer. "42.50" stops the integer parse at the point and becomes the double
    // 42.5, as does a whole number too large for 64 bits, possibly losing digits.
    case kNumeric:
      if (const auto whole = parse<std::int64_t>(text)) {
        value = Value(*whole);
      } else if (const auto number = parse<double>(text)) {
        value = Value(*number);
      }
      break;
    case kBytea: {
      std::size_t size = 0;
      // libpq allocates the decoded bytes, so they are copied into the Blob and then released with
      // PQfreemem. A null return means decoding failed and leaves the value unset.
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text.data()), &size);
      if (bytes != nullptr) value = Value(Blob(bytes, bytes + size));
      PQfreemem(bytes);
      break;
    }
    // Types not listed above, such as timestamps, arrive as the server's own text for them.
    default: value = Value(std::string(text)); break;
  }
  if (!value) return ludo::error(fmt::format("cannot read column \"{}\" from \"{}\"", PQfname(result, column), text));
  return *value;
}

// The rows a command changed, read from its tag ("UPDATE 3"); other commands change none.
std::int64_t changed_rows(PGresult* result) {
  // The tag is tested first because PQcmdTuples also counts the rows of a SELECT. For "INSERT 0 3"
  // it yields "3".
  const std::string_view tag = PQcmdStatus(result);
  for (std::string_view command : {"INSERT", "UPDATE", "DELETE", "MERGE"}) {
    if (tag.starts_with(command)) return parse<std::int64_t>(PQcmdTuples(result)).value_or(0);
  }
  return 0;
}

}  // namespace

void PostgresDatabase::ClearResult::operator()(pg_result* result) const { PQclear(result); }

ludo::Result<std::unique_ptr<PostgresDatabase>> PostgresDatabase::connect(const std::string& url) {
  // Keywords after dbname override the URL, those before it are defaults the URL may change.
  const std::array<const char*, 4> keywords = {"connect_timeout", "dbname", "client_encoding", nullptr};
  // With the final argument 1, libpq expands the dbname entry as a URL. The URL can therefore
  // replace the ten-second timeout but not the UTF8 encoding.
  const std::array<const char*, 4> values = {"10", url.c_str(), "UTF8", nullptr};
  // The object takes the connection before any check, so each early return below closes it through
  // the destructor.
  std::unique_ptr<PostgresDatabase> db(new PostgresDatabase(PQconnectdbParams(keywords.data(), values.data(), 1)));
  if (db->conn_ == nullptr) return ludo::error("cannot connect to PostgreSQL: out of memory");
  if (PQstatus(db->conn_) != CONNECTION_OK) {
    return ludo::error(ludo::ErrorKind::unavailable, "cannot connect to PostgreSQL: " + one_line(PQerrorMessage(db->conn_)));
  }
  // Notices ("there is no transaction in progress" and the like) are not errors; keep them off
  // stderr and only watch for the server closing the connection.
  PQsetNoticeReceiver(db->conn_, &PostgresDatabase::on_notice, db.get());
  return db;
}

PostgresDatabase::PostgresDatabase(pg_conn* connection) : conn_(connection) {}

PostgresDatabase::~PostgresDatabase() { PQfinish(conn_); }

// libpq calls this with the pointer given in connect. That pointer stays valid because handing the
// unique_ptr on does not move the object itself.
void PostgresDatabase::on_notice(void* self, const pg_result* notice) {
  // The server tells an idle client FATAL just before it closes the connection.
  const char* severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
  if (severity != nullptr && (std::strcmp(severity, "FATAL") == 0 || std::strcmp(severity, "PANIC") == 0)) {
    static_cast<PostgresDatabase*>(self)->closing_ = true;
  }
}

// Called before each statement, so that a connection which died while idle is replaced before
// anything is sent. The limit of eight reads keeps a peer that goes on sending from holding the
// caller here.
ludo::Result<Done> PostgresDatabase::usable() {
  // Reading what an idle connection has pending sees the server's goodbye or the end of stream.
  for (int reads = 0; reads < 8 && PQstatus(conn_) == CONNECTION_OK && readable(PQsocket(conn_)); ++reads) {
    if (PQconsumeInput(conn_) == 0) break;
    (void)PQisBusy(conn_);  // parses what was read, handing a goodbye to on_notice
  }
  const bool broken = closing_ || PQstatus(conn_) != CONNECTION_OK;
  if (!broken) return Done{};
  // A new connection would not hold the transaction's earlier statements, so reconnecting here
  // would let the rest run without them.
  if (in_transaction()) {
    return ludo::error(ludo::ErrorKind::unavailable, "the connection broke inside the transaction, which is lost");
  }
  // PQreset reconnects with the same parameters. The flag described the old connection and is
  // cleared even if the attempt failed; PQstatus then still reports the failure, so the next call
  // tries again.
  PQreset(conn_);
  closing_ = false;
  if (PQstatus(conn_) == CONNECTION_OK) return Done{};
  return ludo::error(ludo::ErrorKind::unavailable, "cannot reach PostgreSQL: " + one_line(PQerrorMessage(conn_)));
}

// Takes ownership of the raw result, so it is cleared on every error path. A null result, which
// libpq returns when it runs out of memory or cannot send, is treated as a fatal error.
ludo::Result<PostgresDatabase::Answer> PostgresDatabase::checked(pg_result* raw) {
  Answer answer(raw);
  const auto status = answer ? PQresultStatus(answer.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return answer;
  // This comes before any look at the SQLSTATE because once the connection is gone the outcome of
  // the statement is unknown.
  if (PQstatus(conn_) != CONNECTION_OK) {
    return ludo::error(ludo::ErrorKind::unavailable,
                       "the connection broke during the statement, which may or may not have been applied: " +
                           one_line(PQerrorMessage(conn_)));
  }
  if (status == PGRES_EMPTY_QUERY) return ludo::error(ludo::ErrorKind::bad_input, "the statement is empty");
  const char* primary = answer ? PQresultErrorField(answer.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const char* sqlstate = answer ? PQresultErrorField(answer.get(), PG_DIAG_SQLSTATE) : nullptr;
  auto message = one_line(primary != nullptr ? primary : PQerrorMessage(conn_));
  if (message.empty()) message = fmt::format("the statement failed ({})", PQresStatus(status));
  const std::string_view state = sqlstate != nullptr ? sqlstate : "";
  // Races are split off before kind_of, which would class 40001 and 40P01 as plain refusals.
  if (lost_a_race(state)) return lost_race(message);
  return ludo::error(kind_of(state), message);
}

// The statement is rewritten before the connection is touched, so a malformed one fails without a
// reconnect. Slot i of each array below describes the parameter written $i+1.
ludo::Result<PostgresDatabase::Answer> PostgresDatabase::send(std::string_view sql, const Params& params) {
  const auto text = Placeholders::rewrite(sql, params, Placeholders::Style::dollar);
  if (!text) return text.failure();
  if (const auto up = usable(); !up) return up.failure();

  const auto count = params.size();
  // The pointers array refers into these two vectors. They are sized once and must neither grow
  // nor go away before PQexecParams returns.
  std::vector<std::string> texts(count);
  std::vector<Blob> blobs(count);
  std::vector<const char*> pointers(count, nullptr);
  std::vector<int> lengths(count, 0);
  std::vector<int> formats(count, 0);
  std::vector<Oid> types(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const Value& value = params[i];
    switch (value.kind()) {
      // The slot keeps its null pointer, which libpq sends as NULL, and type 0, which lets the
      // server infer the type.
      case Value::Kind::null: continue;
      case Value::Kind::integer:
        texts[i] = fmt::format("{}", value.as_int64().value());
        types[i] = kInt8;
        break;
      case Value::Kind::real:
        texts[i] = fmt::format("{}", value.as_double().value());  // shortest text that reads back exactly
        types[i] = kFloat8;
        break;
      case Value::Kind::text:
        texts[i] = value.as_text().value();
        types[i] = kText;
        break;
      case Value::Kind::blob:
        blobs[i] = value.as_blob().value();
        types[i] = kBytea;
        // Format 1 marks the parameter as binary, so its length is needed. For text parameters
        // libpq ignores the length and reads up to the terminating NUL.
        formats[i] = 1;
        // An empty blob still needs a non-null pointer, or it would be sent as NULL.
        pointers[i] = blobs[i].empty() ? "" : reinterpret_cast<const char*>(blobs[i].data());
        lengths[i] = static_cast<int>(blobs[i].size());
        continue;
    }
    pointers[i] = texts[i].c_str();
  }
  // The last argument, 0, asks for results in text format, which field depends on.
  return checked(PQexecParams(conn_, text->c_str(), static_cast<int>(count), types.data(), pointers.data(),
                              lengths.data(), formats.data(), 0));
}

ludo::Result<std::int64_t> PostgresDatabase::run_execute(std::string_view sql, const Params& params) {
  const auto answer = send(sql, params);
  if (!answer) return answer.failure();
  return changed_rows(answer->get());
}

ludo::Result<Rows> PostgresDatabase::run_query(std::string_view sql, const Params& params) {
  const auto answer = send(sql, params);
  if (!answer) return answer.failure();
  const PGresult* result = answer->get();
  const int width = PQnfields(result);
  auto columns = std::make_shared<std::vector<std::string>>();
  // The names are copied because PQfname points into the result, which is cleared on return, while
  // the rows may live on.
  for (int c = 0; c < width; ++c) columns->emplace_back(PQfname(result, c));
  Rows rows;
  const int height = PQntuples(result);
  rows.reserve(static_cast<std::size_t>(height));
  for (int r = 0; r < height; ++r) {
    std::vector<Value> values;
    values.reserve(static_cast<std::size_t>(width));
    for (int c = 0; c < width; ++c) {
      auto value = field(result, r, c);
      // One unreadable value fails the whole query rather than returning part of the rows.
      if (!value) return value.failure();
      values.push_back(std::move(value).value());
    }
    rows.emplace_back(columns, std::move(values));
  }
  return rows;
}

// PQexec is used because it accepts several statements, which PQexecParams does not. It carries no
// parameters, so the empty list makes rewrite refuse any placeholder. PQexec stops at the first
// failing statement and returns the last result, the one checked here.
ludo::Result<Done> PostgresDatabase::run_script(std::string_view sql) {
  const auto text = Placeholders::rewrite(sql, {}, Placeholders::Style::dollar);
  if (!text) return text.failure();
  if (const auto up = usable(); !up) return up.failure();
  const auto answer = checked(PQexec(conn_, text->c_str()));
  if (!answer) return answer.failure();
  return Done{};
}

// A serialization failure may show up only at this point and then comes back from send as a lost
// race.
ludo::Result<Done> PostgresDatabase::commit() {
  const auto answer = send("COMMIT", {});
  if (!answer) return answer.failure();
  // The server answers COMMIT of a failed transaction with ROLLBACK rather than an error.
  if (std::strcmp(PQcmdStatus(answer->get()), "ROLLBACK") == 0) {
    return ludo::error("the server rolled the transaction back instead of committing it");
  }
  return Done{};
}

}  // namespace store
