/*
 * Turns a connection URL into an opened driver behind the Database interface. The scheme prefix
 * alone picks the driver: SQLite receives only the file path cut from the URL, while PostgreSQL
 * receives the URL whole because libpq parses it itself. Driver errors pass through unchanged.
 */
#include "server/store/OpenDatabase.h"

#include <fmt/format.h>

#include <string>

#include "server/store/PostgresDatabase.h"
#include "server/store/SqliteDatabase.h"

namespace store {

namespace {

// Result of a driver pointer and Result of a Database pointer are unrelated types, so the value is
// moved out and wrapped again.
template <class Driver>
ludo::Result<std::unique_ptr<Database>> widen(ludo::Result<std::unique_ptr<Driver>> opened) {
  if (!opened) return opened.failure();
  return std::unique_ptr<Database>(std::move(opened).value());
}

}  // namespace

ludo::Result<std::unique_ptr<Database>> open_database(std::string_view url) {
  if (url.starts_with("sqlite:")) {
    auto path = url.substr(std::string_view("sqlite:").size());
    if (path.starts_with("//")) path.remove_prefix(2);  // sqlite:///abs/file and sqlite://rel/file
    if (path.empty()) return ludo::error(ludo::ErrorKind::bad_input, "the sqlite: URL names no file");
    return widen(SqliteDatabase::open(std::string(path)));
  }
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
    return widen(PostgresDatabase::connect(std::string(url)));
  }
  // Only the scheme is quoted: the rest of a URL may carry a password.
  const auto colon = url.find(':');
  // Text without a colon is reported with an empty scheme.
  return ludo::error(ludo::ErrorKind::bad_input,
                     fmt::format("unknown database URL scheme \"{}\"; use sqlite: or postgresql://",
                                 colon == std::string_view::npos ? std::string_view("") : url.substr(0, colon)));
}

}  // namespace store
