#pragma once
// What the clients of one thread count: written by that thread only (counters are atomics so
// the main thread can read them while it runs), latencies kept only while measuring and read
// once the thread has stopped.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace game_load {

struct ThreadStats {
  std::atomic<std::uint64_t> sent{0};      // events the clients sent
  std::atomic<std::uint64_t> received{0};  // events the clients received
  std::atomic<std::uint64_t> turns{0};     // rolls made
  std::atomic<std::uint64_t> games{0};     // games played to their end
  std::atomic<std::uint64_t> refused{0};   // answers other than "success"
  std::atomic<std::uint64_t> closed{0};    // connections that ended before the run did
  std::atomic<std::uint64_t> turn_disagreements{0};  // turns the server gave where the rules did not
  // From a roll sent to its relay received, one per other member, in microseconds.
  std::vector<std::uint32_t> latency_us;
  std::string first_problem;

  void add(std::atomic<std::uint64_t>& counter) { counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
  void note_problem(const std::string& what);
};

// The counters of every thread added up at one moment.
struct Totals {
  std::uint64_t sent = 0;
  std::uint64_t received = 0;
  std::uint64_t turns = 0;
  std::uint64_t games = 0;
  std::uint64_t refused = 0;
  std::uint64_t closed = 0;
  std::uint64_t turn_disagreements = 0;

  static Totals of(const std::vector<ThreadStats*>& threads);
  Totals operator-(const Totals& earlier) const;
};

// The q-quantile (0..1) of the samples, which it reorders; 0 when there are none.
std::uint32_t quantile(std::vector<std::uint32_t>& samples, double q);

}  // namespace game_load
