#pragma once
// The resident memory of another process, as the kernel reports it.

#include <cstdint>
#include <optional>

namespace bench_load {

// VmRSS of process `pid` from /proc/<pid>/status, in KiB; nothing when it cannot be read.
std::optional<std::int64_t> resident_kib(int pid);

}  // namespace bench_load
