/*
 * Checks and converts the text of frames and packets: size limits, UTF-8, base64, and JSON under a
 * depth limit. Refusals come back as values; where a CodecError is given, its code separates
 * cut-short, oversized and malformed input. An empty optional means failure from from_base64 but
 * success from check_size. parse_json takes the longest path: it parses, sorts the parser's error
 * into one of those codes, then searches the result for numbers that are not finite.
 */
#include "common/socketio/CodecText.h"

#include <array>
#include <boost/json/error.hpp>
#include <boost/json/parse.hpp>
#include <cmath>
#include <utility>
#include <vector>

#include "common/Utf8.h"

namespace ludo::sio::detail {

namespace {

// True when a number under any of `pending` is infinite or NaN. An explicit stack, since a value
// built in code may nest deeper than the call stack likes.
bool any_non_finite(std::vector<const boost::json::value*> pending) {
  // Pops one value and pushes its children; the order does not matter, since one hit settles the
  // answer. The pointers stay valid because nothing here changes the tree.
  while (!pending.empty()) {
    const boost::json::value* current = pending.back();
    pending.pop_back();
    if (current->is_double() && !std::isfinite(current->get_double())) return true;
    if (const auto* array = current->if_array()) {
      for (const auto& element : *array) pending.push_back(&element);
    } else if (const auto* object = current->if_object()) {
      for (const auto& member : *object) pending.push_back(&member.value());
    }
  }
  return false;
}

// Boost.JSON 1.81 calls a number cut right after its '.' or its exponent sign a syntax error;
// such text is only cut short, as one more digit shows.
bool cut_inside_number(std::string_view text, const boost::json::parse_options& options) {
  // Other endings are left to the parser's own verdict. With the extra digit "1." turns into "1.0"
  // and "1e+" into "1e+0".
  if (text.empty() || (text.back() != '.' && text.back() != '+' && text.back() != '-')) {
    return false;
  }
  std::string longer(text);
  longer += '0';
  boost::system::error_code ec;
  boost::json::parse(longer, ec, {}, options);
  // Incomplete counts too: "[1." becomes "[1.0", which still lacks its bracket but is sound so
  // far.
  return !ec || ec == boost::json::error::incomplete;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8_length_at(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// Takes only text in padded groups of four; empty text gives an empty string, not a failure.
std::optional<std::string> from_base64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // '=' maps to -1 like any foreign character, so padding anywhere but the end of the last group
  // is refused.
  const auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding only in the last group: "xx==" or "xxx=".
    const std::size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    // The sum is also 1 for "xx=x", which is not padding.
    if (padding == 1 && text[i + 2] == '=') return std::nullopt;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4 - padding; ++k) {
      const int v = value(text[i + k]);
      if (v < 0) return std::nullopt;
      // Each character gives six bits, the first one highest: "TWFu" has 19, 22, 5 and 46, which
      // make 0x4D616E, the bytes of "Man".
      group |= static_cast<std::uint32_t>(v) << (18 - 6 * k);
    }
    bytes.push_back(static_cast<char>(group >> 16U));
    // One '=' leaves two bytes and two leave one: "TQ==" yields just "M".
    if (padding < 2) bytes.push_back(static_cast<char>((group >> 8U) & 0xFFU));
    if (padding < 1) bytes.push_back(static_cast<char>(group & 0xFFU));
  }
  return bytes;
}

// Keeps control and non-ASCII bytes out of messages: a newline reads as byte 0x0a.
std::string describe_char(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string{'\'', c, '\''};
  constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  return std::string{"byte 0x"} + digits[byte >> 4U] + digits[byte & 0x0FU];
}

std::optional<CodecError> check_size(std::string_view text, const DecodeLimits& limits,
                                     std::string_view what) {
  // A text exactly at the limit passes.
  if (text.size() <= limits.max_frame_bytes) return std::nullopt;
  return CodecError{CodecErrc::too_large, std::string(what) + " of " + std::to_string(text.size()) +
                                              " bytes exceeds the limit of " +
                                              std::to_string(limits.max_frame_bytes) + " bytes"};
}

CodecResult<boost::json::value> parse_json(std::string_view text, const DecodeLimits& limits,
                                           std::string_view what) {
  boost::json::parse_options options;
  options.max_depth = limits.max_json_depth;
  boost::system::error_code ec;
  boost::json::value value = boost::json::parse(text, ec, {}, options);
  // Must come before the general error case below, which would report cut-short text as malformed.
  // The second parse runs only after a failure.
  if (ec == boost::json::error::incomplete || (ec && cut_inside_number(text, options))) {
    return truncated(std::string(what) + " ends inside its JSON");
  }
  if (ec == boost::json::error::too_deep) {
    return CodecError{CodecErrc::too_large, std::string(what) + " nests deeper than " +
                                                std::to_string(limits.max_json_depth) + " levels"};
  }
  if (ec) {
    return malformed(std::string(what) + " is not valid JSON (" + ec.message() + ")");
  }
  // Boost.JSON reads 1e999 as infinity, which no JSON text can carry back out.
  if (has_non_finite(value)) {
    return malformed(std::string(what) + " holds a number out of range");
  }
  return value;
}

bool has_non_finite(const boost::json::value& value) { return any_non_finite({&value}); }

// Starts from the elements, so a bare array needs no copy into a value.
bool has_non_finite(const boost::json::array& array) {
  std::vector<const boost::json::value*> pending;
  for (const auto& element : array) pending.push_back(&element);
  return any_non_finite(std::move(pending));
}

bool has_non_finite(const boost::json::object& object) {
  std::vector<const boost::json::value*> pending;
  for (const auto& member : object) pending.push_back(&member.value());
  return any_non_finite(std::move(pending));
}

}  // namespace ludo::sio::detail
