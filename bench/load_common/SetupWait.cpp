#include "SetupWait.h"

#include <cstdio>
#include <thread>

namespace bench_load {

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool wait_seated(const RunOptions& options, const std::atomic<int>& seated, int clients,
                 const std::function<bool()>& failing) {
  const auto start = Clock::now();
  auto report_at = start + std::chrono::seconds(5);
  while (seated.load() < clients) {
    if (failing() || Clock::now() - start > options.setup_limit) return false;
    if (Clock::now() >= report_at) {
      std::fprintf(stderr, "  %d of %d clients seated after %.0f s\n", seated.load(), clients, seconds_since(start));
      report_at += std::chrono::seconds(5);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace bench_load
