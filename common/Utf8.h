#pragma once
// Reading UTF-8 one character at a time, strictly: no overlong forms, surrogates or code points
// past U+10FFFF.

#include <cstddef>
#include <string_view>

namespace ludo {

// Bytes of the well-formed character that starts at text[at]; 0 when none starts there.
std::size_t utf8_length_at(std::string_view text, std::size_t at);
// The code point of one well-formed character (as utf8_length_at measured it).
char32_t utf8_code_point(std::string_view character);

}  // namespace ludo
