/*
 * Refills lazily: each call first adds what the time since the last one earned, capped at the
 * burst.
 */
#include "server/transport/socketio/TokenBucket.h"

#include <algorithm>

namespace transport::socketio {

TokenBucket::TokenBucket(double rate_per_second, double burst)
    : rate_(rate_per_second), burst_(burst), tokens_(burst) {}

bool TokenBucket::try_take(Clock::time_point now) {
  if (started_ && now > last_) {
    const std::chrono::duration<double> elapsed = now - last_;
    tokens_ = std::min(burst_, tokens_ + elapsed.count() * rate_);
  }
  if (!started_ || now > last_) last_ = now;
  started_ = true;
  // A refusal keeps the fraction: at rate 2, an empty bucket holds 0.5 after 0.25 s and 1.0 after
  // 0.5 s.
  if (tokens_ < 1.0) return false;
  tokens_ -= 1.0;
  return true;
}

}  // namespace transport::socketio
