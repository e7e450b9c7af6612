#pragma once
// Process log. The app's device log and the servers' structured logs both end here.

#include <fmt/format.h>
#include <string_view>

namespace ludo {

void log_line(std::string_view line);

template <class... Args>
void logf(fmt::format_string<Args...> format, Args&&... args) {
  log_line(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace ludo
