/*
 * Turns a statement with numbered placeholders into the spelling one driver needs, and refuses it
 * when statement and parameters do not fit together. The parameter values are checked first, then
 * a single left-to-right scan copies quoted runs and comments whole and rewrites each placeholder
 * outside them. The scan marks every index it meets, and a last pass over those marks finds
 * parameters that were never used. Numbers are kept as written, so parameter order is the same for
 * both drivers.
 */
#include "server/store/Placeholders.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace store {

namespace {

// SQLite's highest parameter number; PostgreSQL allows more, the common limit is what both take.
constexpr std::size_t kMaxIndex = 32766;

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Index just past the quoted run or comment starting at `at`, or `at` when none starts there.
std::size_t skip_quoted(std::string_view sql, std::size_t at) {
  const char c = sql[at];
  if (c == '\'' || c == '"') {
    // A doubled quote inside is an escaped quote: it closes and reopens the run at once.
    const auto close = sql.find(c, at + 1);
    // An unclosed quote runs to the end of the text, which leaves the syntax error for the
    // database to report.
    return close == std::string_view::npos ? sql.size() : close + 1;
  }
  if (sql.substr(at).starts_with("--")) {
    const auto end = sql.find('\n', at);
    return end == std::string_view::npos ? sql.size() : end + 1;
  }
  if (sql.substr(at).starts_with("/*")) {
    const auto end = sql.find("*/", at + 2);
    return end == std::string_view::npos ? sql.size() : end + 2;
  }
  return at;
}

// Every refusal here is a statement or parameter the caller got wrong.
ludo::Error misuse(std::string message) { return ludo::error(ludo::ErrorKind::bad_input, std::move(message)); }

// The index is one-based here, so that messages name the parameter as the statement spells it.
ludo::Result<bool> check_value(const Value& value, std::size_t index) {
  if (value.kind() == Value::Kind::real && std::isnan(value.as_double().value())) {
    return misuse(fmt::format("parameter ?{} is NaN, which the databases do not store alike", index));
  }
  if (value.kind() == Value::Kind::text && value.as_text().value().find('\0') != std::string::npos) {
    return misuse(fmt::format("parameter ?{} is text with a NUL byte; bind it as a blob", index));
  }
  return true;
}

}  // namespace

ludo::Result<std::string> Placeholders::rewrite(std::string_view sql, const Params& params, Style style) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (auto checked = check_value(params[i], i + 1); !checked) return checked.failure();
  }
  std::vector<bool> used(params.size(), false);
  std::string out;
  out.reserve(sql.size());
  std::size_t at = 0;
  while (at < sql.size()) {
    if (const auto past = skip_quoted(sql, at); past != at) {
      out.append(sql.substr(at, past - at));
      at = past;
      continue;
    }
    const char c = sql[at];
    // PostgreSQL would take $1 as a real parameter, past the index checks below. A $ without a
    // digit after it is copied like any other character.
    if (c == '$' && at + 1 < sql.size() && is_digit(sql[at + 1])) {
      return misuse("placeholders are written ?1, ?2, ...; $N is not accepted");
    }
    if (c != '?') {
      out.push_back(c);
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    std::size_t index = 0;
    // Stopping once the index passes the limit keeps it from overflowing however many digits
    // follow: ?99999999 stops at 99999, which the range check then refuses.
    while (end < sql.size() && is_digit(sql[end]) && index <= kMaxIndex) {
      index = index * 10 + static_cast<std::size_t>(sql[end] - '0');
      ++end;
    }
    if (end == at + 1) return misuse("a bare ? placeholder; number them ?1, ?2, ...");
    if (index == 0 || index > kMaxIndex) {
      return misuse(fmt::format("placeholder {} is out of range", sql.substr(at, end - at)));
    }
    if (index > params.size()) {
      return misuse(fmt::format("the statement uses ?{} but {} parameters were given", index, params.size()));
    }
    // A repeated ?1 marks the same slot again, so one parameter may serve several places. With
    // three parameters, a statement using only ?1 and ?3 leaves slot 1 unmarked and fails below,
    // naming ?2.
    used[index - 1] = true;
    out += fmt::format("{}{}", style == Style::dollar ? '$' : '?', index);
    at = end;
  }
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) return misuse(fmt::format("parameter ?{} is given but the statement never uses it", i + 1));
  }
  return out;
}

}  // namespace store
