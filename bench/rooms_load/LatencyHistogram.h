#pragma once
// Delivery latencies in buckets 1% wide, so millions of samples cost a few KiB and quantiles
// stay within 1%. The Node.js driver (colyseus-load.js) buckets the same way.

#include <cstdint>
#include <vector>

namespace rooms_load {

class LatencyHistogram {
 public:
  void add(std::int64_t microseconds);
  void merge(const LatencyHistogram& other);
  std::uint64_t count() const { return count_; }
  // The q-quantile (0..1) in milliseconds, the upper edge of its bucket; 0 without samples.
  double quantile_ms(double q) const;

 private:
  std::vector<std::uint64_t> buckets_;
  std::uint64_t count_ = 0;
};

}  // namespace rooms_load
