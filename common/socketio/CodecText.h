#pragma once
// Checks on text and JSON shared by the decoders and encoders of this codec (not part of its API).

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/socketio/CodecResult.h"
#include "common/socketio/DecodeLimits.h"

namespace ludo::sio::detail {

// One refusal of each kind, so a check reads as one line.
inline CodecError truncated(std::string message) {
  return {CodecErrc::truncated, std::move(message)};
}
inline CodecError malformed(std::string message) {
  return {CodecErrc::malformed, std::move(message)};
}
inline CodecError invalid(std::string message) {
  return {CodecErrc::invalid_argument, std::move(message)};
}

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool is_valid_utf8(std::string_view text);

// The bytes of padded standard Base64 (RFC 4648, section 4), or nothing for any other text.
std::optional<std::string> from_base64(std::string_view text);

// A byte for an error message: 'x' when printable ASCII, otherwise its hex value.
std::string describe_char(char c);

// The too_large refusal when `text` is longer than limits.max_frame_bytes; `what` names it.
std::optional<CodecError> check_size(std::string_view text, const DecodeLimits& limits,
                                     std::string_view what);

// Parses a JSON payload within limits.max_json_depth. Incomplete JSON is truncated, nesting too
// deep is too_large, anything else that is not JSON, and numbers beyond double range, are
// malformed. `what` names the payload in the message.
CodecResult<boost::json::value> parse_json(std::string_view text, const DecodeLimits& limits,
                                           std::string_view what);

// True when a number in `value` is infinite or NaN, which JSON cannot write.
bool has_non_finite(const boost::json::value& value);
bool has_non_finite(const boost::json::array& array);
bool has_non_finite(const boost::json::object& object);

}  // namespace ludo::sio::detail
