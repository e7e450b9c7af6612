#include "common/Log.h"

#include <spdlog/spdlog.h>

#include "common/Utf8.h"

namespace ludo {

namespace {

// Characters past ASCII that a terminal or viewer treats as a line break or a change of
// direction.
bool is_invisible_control(char32_t point) {
  return (point >= 0x80 && point <= 0x9F) ||                          // C1 controls, NEL among them
         point == 0x061C || point == 0x200E || point == 0x200F ||     // direction marks
         (point >= 0x2028 && point <= 0x202E) ||                      // separators, embeddings, overrides
         (point >= 0x2066 && point <= 0x2069);                        // isolates
}

}  // namespace

std::string log_safe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      out += "\\\\";
      ++i;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) {
      out += fmt::format("\\x{:02x}", byte);
      ++i;
      continue;
    }
    const std::size_t length = utf8_length_at(text, i);
    if (length == 0) {
      out += fmt::format("\\x{:02x}", byte);
      ++i;
      continue;
    }
    const std::string_view character = text.substr(i, length);
    if (length > 1 && is_invisible_control(utf8_code_point(character))) {
      out += fmt::format("\\u{{{:04x}}}", static_cast<std::uint32_t>(utf8_code_point(character)));
    } else {
      out += character;
    }
    i += length;
  }
  return out;
}

void log_line(std::string_view line) { spdlog::info("{}", log_safe(line)); }

}  // namespace ludo
