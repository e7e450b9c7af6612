/*
 * Starts a load's clients and polls a shared counter until they are seated, timing this and
 * reading the server's memory on both sides of it.
 */
#include "SetupWait.h"

#include <cstdio>
#include <thread>

namespace bench_load {

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Seating::kib_per_client(int clients) const {
  // A missing reading gives 0, not an error. From 20480 to 61440 KiB with 1000 clients the result
  // is 40.96.
  if (!memory_before_kib || !memory_after_kib || clients == 0) return 0;
  return static_cast<double>(*memory_after_kib - *memory_before_kib) / clients;
}

void Seating::print_memory(double kib_per_client) const {
  if (!memory_before_kib || !memory_after_kib) return;
  std::printf("  server memory: %.1f MiB before, %.1f MiB with the clients: %.1f KiB per connection\n",
              static_cast<double>(*memory_before_kib) / 1024, static_cast<double>(*memory_after_kib) / 1024,
              kib_per_client);
}

Seating seat_clients(const RunOptions& options, const std::function<void()>& start, const std::atomic<int>& seated,
                     int clients, const std::function<bool()>& failing) {
  Seating seating;
  // Must come before the start, or memory for the first connections would already be in the
  // baseline.
  seating.memory_before_kib = server_memory(options);
  const auto started = Clock::now();
  start();
  auto report_at = started + std::chrono::seconds(5);
  while (seated.load() < clients) {
    // Giving up returns with seated still false, no time and no second memory reading, so callers
    // must check seated first.
    if (failing() || Clock::now() - started > options.setup_limit) return seating;
    if (Clock::now() >= report_at) {
      std::fprintf(stderr, "  %d of %d clients seated after %.0f s\n", seated.load(), clients, seconds_since(started));
      // Advances from the previous mark and not from now, so the reports do not drift by the
      // polling delay.
      report_at += std::chrono::seconds(5);
    }
    // Polling every 20 ms makes the measured set-up time late by about that much at most,
    // scheduling aside.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  seating.seated = true;
  seating.seconds = seconds_since(started);
  seating.memory_after_kib = server_memory(options);
  return seating;
}

}  // namespace bench_load
