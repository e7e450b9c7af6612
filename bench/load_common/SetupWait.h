#pragma once
// Bringing a load's clients up before the load starts: the server's memory before and after, and
// the wait until every client is seated.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "RunOptions.h"

namespace bench_load {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start);

struct Seating {
  bool seated = false;
  double seconds = 0;  // from the start to the last client seated
  std::optional<std::int64_t> memory_before_kib;
  std::optional<std::int64_t> memory_after_kib;

  // The server's memory per client, in KiB; 0 when it was not read.
  double kib_per_client(int clients) const;
  // "  server memory: ..." on stdout, when it was read.
  void print_memory(double kib_per_client) const;
};

// Reads the server's memory, runs `start`, and waits until `seated` reaches `clients`, saying how
// far it got on stderr every 5 s; gives up as soon as `failing()` says the clients are failing,
// or when the options' set-up limit has passed. Then reads the server's memory again.
Seating seat_clients(const RunOptions& options, const std::function<void()>& start, const std::atomic<int>& seated,
                     int clients, const std::function<bool()>& failing);

}  // namespace bench_load
