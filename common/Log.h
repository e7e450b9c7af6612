#pragma once
// Process log. The app's device log and the servers' structured logs both end here. Messages
// often carry what a peer chose (names, events, addresses), so every one is written as one line
// of visible text: see log_safe().

#include <fmt/format.h>
#include <string>
#include <string_view>

namespace ludo {

void log_line(std::string_view line);

template <class... Args>
void logf(fmt::format_string<Args...> format, Args&&... args) {
  log_line(fmt::format(format, std::forward<Args>(args)...));
}

// `text` with nothing that could end a line, move the cursor or reorder what a reader sees:
// control characters (C0, DEL, C1), line and paragraph separators and bidirectional controls
// become \xNN or \u{NNNN}, bytes that are not UTF-8 \xNN, and a backslash "\\", so an escaped
// message cannot pass for another.
std::string log_safe(std::string_view text);

}  // namespace ludo
