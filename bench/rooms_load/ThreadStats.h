#pragma once
// What the members of one thread count: written by that thread only (the counters are atomics so
// the main thread can read them while it runs); latencies kept only while measuring and read
// once the thread has stopped.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "LatencyHistogram.h"

namespace rooms_load {

struct ThreadStats {
  std::atomic<std::uint64_t> sent{0};       // events raised
  std::atomic<std::uint64_t> delivered{0};  // events received from other members
  std::atomic<std::uint64_t> refused{0};    // errors, failed joins and disconnects from the service
  std::atomic<std::uint64_t> closed{0};     // connections that ended before the run did
  LatencyHistogram latency;                 // from raised to received, per receiver
  std::string first_problem;

  static void add(std::atomic<std::uint64_t>& counter) {
    counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  }
  void note_problem(const std::string& what) {
    if (first_problem.empty()) first_problem = what;
  }
};

// The counters of every thread added up at one moment.
struct Totals {
  std::uint64_t sent = 0;
  std::uint64_t delivered = 0;
  std::uint64_t refused = 0;
  std::uint64_t closed = 0;

  static Totals of(const std::vector<ThreadStats*>& threads) {
    Totals sum;
    for (const ThreadStats* t : threads) {
      sum.sent += t->sent.load(std::memory_order_relaxed);
      sum.delivered += t->delivered.load(std::memory_order_relaxed);
      sum.refused += t->refused.load(std::memory_order_relaxed);
      sum.closed += t->closed.load(std::memory_order_relaxed);
    }
    return sum;
  }
  Totals operator-(const Totals& earlier) const {
    return {sent - earlier.sent, delivered - earlier.delivered, refused - earlier.refused, closed - earlier.closed};
  }
};

}  // namespace rooms_load
