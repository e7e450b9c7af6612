#include "common/Log.h"

#include <spdlog/spdlog.h>

namespace ludo {

void log_line(std::string_view line) { spdlog::info("{}", line); }

}  // namespace ludo
