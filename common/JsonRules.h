#pragma once
// The two reading rules of every socket message: a text key must hold a JSON string, a number
// key must hold an integer JSON number in 32-bit range. Each read fails with a message that names
// the key, so a handler can log it and drop the rest of the message.

#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace ludo::json_rules {

// The text of key `key`: its JSON string, decoded. Missing key or another type is an error.
Result<std::string> text(const boost::json::object& message, std::string_view key);

// A text key that holds a decimal integer, such as "1500". Fails like text(), or when the text is
// not a whole 32-bit decimal number.
Result<std::int32_t> text_integer(const boost::json::object& message, std::string_view key);

// The integer of key `key`. Missing key, a string, a fraction or a value outside 32 bits is an
// error.
Result<std::int32_t> number(const boost::json::object& message, std::string_view key);

// Parses a message payload; anything but a JSON object is an error.
Result<boost::json::object> parse_object(std::string_view text);

}  // namespace ludo::json_rules
