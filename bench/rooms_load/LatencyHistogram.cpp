/*
 * Counts latencies in buckets whose edges grow by a constant factor, so memory depends on the
 * largest latency and not on the number of samples.
 */
#include "LatencyHistogram.h"

#include <algorithm>
#include <cmath>

namespace rooms_load {

namespace {

const double kStep = std::log(1.01);

// Bucket b runs from 1.01^b - 1 up to 1.01^(b+1) - 1 microseconds. The added 1 lets 0 fall into
// bucket 0, and negative input counts as 0. For example, 1000 us lands in bucket 694, whose upper
// edge is about 1006.7 us.
std::size_t bucket_of(std::int64_t microseconds) {
  return static_cast<std::size_t>(std::log1p(static_cast<double>(std::max<std::int64_t>(microseconds, 0))) / kStep);
}

double upper_edge_us(std::size_t bucket) { return std::expm1(static_cast<double>(bucket + 1) * kStep); }

}  // namespace

void LatencyHistogram::add(std::int64_t microseconds) {
  const std::size_t bucket = bucket_of(microseconds);
  if (bucket >= buckets_.size()) buckets_.resize(bucket + 1);
  ++buckets_[bucket];
  ++count_;
}

void LatencyHistogram::merge(const LatencyHistogram& other) {
  // Buckets this histogram has not reached yet are added as zeros, so histograms of different
  // lengths can be merged.
  if (other.buckets_.size() > buckets_.size()) buckets_.resize(other.buckets_.size());
  for (std::size_t b = 0; b < other.buckets_.size(); ++b) buckets_[b] += other.buckets_[b];
  count_ += other.count_;
}

double LatencyHistogram::quantile_ms(double q) const {
  if (count_ == 0) return 0;
  // At least rank 1, so q 0 finds the first bucket that holds a sample and not an empty bucket 0.
  const auto rank = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(q * static_cast<double>(count_))));
  std::uint64_t seen = 0;
  for (std::size_t b = 0; b < buckets_.size(); ++b) {
    seen += buckets_[b];
    if (seen >= rank) return upper_edge_us(b) / 1000.0;
  }
  return upper_edge_us(buckets_.size() - 1) / 1000.0;
}

}  // namespace rooms_load
