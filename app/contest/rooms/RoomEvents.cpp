/*
 * Builds and takes apart the contents of room events. The readers check shape and range and answer
 * with an empty optional, so a caller can drop a malformed event without handling exceptions.
 * SplitText and ReadWhole work as a pair on texts such as "5;2".
 */
#include "app/contest/rooms/RoomEvents.h"

#include <boost/json/array.hpp>
#include <charconv>
#include <cmath>

namespace contest {

boost::json::value MakeIdentified(const std::string& eventId, boost::json::value payload) {
  return boost::json::array{boost::json::value(eventId), std::move(payload)};
}

std::optional<IdentifiedContent> ReadIdentified(const boost::json::value& content) {
  const auto* list = content.if_array();
  if (list == nullptr || list->size() != 2 || !(*list)[0].is_string()) return std::nullopt;
  return IdentifiedContent{std::string((*list)[0].get_string()), (*list)[1]};
}

// Cuts at the first "_" only, so a sender id may hold more of them: "7_ab_c" gives "ab_c".
std::string SenderOf(std::string_view eventId) {
  const auto cut = eventId.find('_');
  return cut == std::string_view::npos ? std::string{} : std::string(eventId.substr(cut + 1));
}

// Empty parts are kept: "1;;3" gives three parts and an empty text gives one, so callers can check
// the form by counting.
std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const auto cut = text.find(separator, from);
    parts.emplace_back(text.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
    if (cut == std::string_view::npos) return parts;
    from = cut + 1;
  }
}

// The end check refuses "12a"; a leading space or "+" and values too large for int fail as well,
// while "-5" reads.
std::optional<int> ReadWhole(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int> ReadNumber(const boost::json::value& payload) {
  if (payload.is_int64()) {
    const auto n = payload.get_int64();
    if (n < -1000000 || n > 1000000) return std::nullopt;
    return static_cast<int>(n);
  }
  if (payload.is_uint64() && payload.get_uint64() <= 1000000) return static_cast<int>(payload.get_uint64());
  if (payload.is_double()) {
    const double d = payload.get_double();
    // 3.0 passes and 3.5 does not; NaN fails the first test and infinity the second, so the cast
    // stays in range.
    if (std::floor(d) == d && std::abs(d) <= 1000000) return static_cast<int>(d);
  }
  return std::nullopt;
}

}  // namespace contest
