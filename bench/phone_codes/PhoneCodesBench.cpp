// The sign-in service's phone code table under a flood: code requests of ordinary clients after
// one client has asked for codes for tens of thousands of distinct numbers.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "server/auth/PhoneCodes.h"

namespace {

constexpr std::int64_t kNow = 1'750'000'000;

void BM_RequestAfterFlood(benchmark::State& state) {
  auth::PhoneCodes codes({});
  const auto flood = state.range(0);
  for (std::int64_t i = 0; i < flood; ++i) codes.issue(fmt::format("+49151{:07}", i), "", "10.0.0.1:4000", kNow);
  std::int64_t served = 0;
  std::int64_t client = 0;
  for (auto _ : state) {
    // Each request from a client of its own, for a number of its own.
    const auto answer = codes.issue(fmt::format("+44791{:07}", client), "",
                                    fmt::format("172.{}.{}.{}:5000", 16 + (client >> 16 & 15), client >> 8 & 255, client & 255), kNow);
    served += std::holds_alternative<auth::PhoneCodes::Issued>(answer) ? 1 : 0;
    ++client;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["served"] = benchmark::Counter(static_cast<double>(served), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RequestAfterFlood)->Arg(0)->Arg(40'000)->Iterations(5'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
