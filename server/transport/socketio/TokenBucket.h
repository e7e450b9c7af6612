#pragma once
// Rate limit of one connection: `rate` tokens a second refill a bucket of `burst` tokens, and
// every incoming packet takes one. Time comes in as an argument, so the rule is testable alone.

#include <chrono>

namespace transport::socketio {

class TokenBucket {
 public:
  using Clock = std::chrono::steady_clock;

  // The bucket starts full. rate > 0 and burst >= 1 (ServerConfig checks them).
  TokenBucket(double rate_per_second, double burst);

  // Takes one token at time `now`; false when the bucket is empty (the caller closes). Times
  // that go backwards refill nothing.
  bool try_take(Clock::time_point now);

 private:
  double rate_;
  double burst_;
  double tokens_;
  Clock::time_point last_{};
  bool started_ = false;
};

}  // namespace transport::socketio
