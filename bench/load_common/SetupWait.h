#pragma once
// Waiting for a load's clients to be seated before the load starts.

#include <atomic>
#include <chrono>
#include <functional>

#include "RunOptions.h"

namespace bench_load {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start);

// Waits until `seated` reaches `clients`, saying how far it got on stderr every 5 s; false as soon
// as `failing()` says the clients are failing, or when the options' set-up limit has passed.
bool wait_seated(const RunOptions& options, const std::atomic<int>& seated, int clients,
                 const std::function<bool()>& failing);

}  // namespace bench_load
