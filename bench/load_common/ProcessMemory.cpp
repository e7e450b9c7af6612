/*
 * Finds the VmRSS line in the kernel's status text for a process and reads its number.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace bench_load {

std::optional<std::int64_t> resident_kib(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    // Skips the 6 characters of the label; extraction then passes over the blanks and ends before
    // the unit. A process that has gone or has no such line yields nothing.
    std::istringstream fields(line.substr(6));
    std::int64_t kib = 0;
    if (fields >> kib) return kib;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace bench_load
