/*
 * Checked reads of JSON messages, where a refusal comes back as an error text. A payload first
 * becomes an object through parse_object, whose keys the other functions then look up and convert.
 */
#include "common/JsonRules.h"

#include <boost/json/parse.hpp>
#include <fmt/format.h>
#include <charconv>
#include <limits>

namespace ludo::json_rules {

namespace bj = boost::json;

Result<std::string> text(const bj::object& message, std::string_view key) {
  const auto* value = message.if_contains(key);
  if (value == nullptr) return error(fmt::format("missing text key \"{}\"", key));
  if (!value->is_string()) return error(fmt::format("key \"{}\" is not a text", key));
  return std::string(value->get_string());
}

// Builds on text(), so a missing key or a wrong type keeps that message. from_chars takes a minus
// sign but no plus sign or leading space.
Result<std::int32_t> text_integer(const bj::object& message, std::string_view key) {
  auto read = text(message, key);
  if (!read) return error(read.error());
  const std::string& digits = read.value();
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses "15x", where reading stops after 15; "2147483648" is out of range and
  // sets ec instead.
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
    return error(fmt::format("key \"{}\" is not a decimal integer text", key));
  }
  return value;
}

Result<std::int32_t> number(const bj::object& message, std::string_view key) {
  const auto* value = message.if_contains(key);
  if (value == nullptr) return error(fmt::format("missing number key \"{}\"", key));
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // A number written 1.0 is stored as a double, so it matches neither branch.
  if (value->is_int64() && value->get_int64() >= lo && value->get_int64() <= hi) {
    return static_cast<std::int32_t>(value->get_int64());
  }
  // The parser yields uint64 only for integers above the int64 range, so this branch serves values
  // built in code.
  if (value->is_uint64() && value->get_uint64() <= static_cast<std::uint64_t>(hi)) {
    return static_cast<std::int32_t>(value->get_uint64());
  }
  return error(fmt::format("key \"{}\" is not a 32-bit integer", key));
}

Result<bj::object> parse_object(std::string_view text) {
  boost::system::error_code ec;
  bj::value value = bj::parse(text, ec);
  if (ec) return error(fmt::format("not JSON: {}", ec.message()));
  if (!value.is_object()) return error("not a JSON object");
  return std::move(value.get_object());
}

}  // namespace ludo::json_rules
