#include "rooms/TokenBucket.h"

#include <algorithm>
#include <cassert>

namespace rooms {
namespace {

constexpr std::int64_t kUnit = 1000;  // thousandths of an event

}  // namespace

TokenBucket::TokenBucket(int per_second, int burst, Millis now)
    : per_second_(per_second), capacity_(std::int64_t{burst} * kUnit), level_(capacity_), last_(now) {
  assert(per_second >= 1 && burst >= 1);
}

bool TokenBucket::take(Millis now) {
  refill(now);
  if (level_ < kUnit) return false;
  level_ -= kUnit;
  return true;
}

void TokenBucket::refill(Millis now) {
  if (now <= last_) return;
  // A long pause fills the bucket; capping the gap first keeps the product from overflowing.
  const std::int64_t gap = std::min<std::int64_t>(now - last_, capacity_);
  level_ = std::min(capacity_, level_ + gap * per_second_);
  last_ = now;
}

}  // namespace rooms
